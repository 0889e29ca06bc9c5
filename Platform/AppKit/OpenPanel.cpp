#include "Platform/AppKit/OpenPanel.h"

#include <filesystem>

#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Window.h"

namespace platform {

long OpenPanel::runModal() { return runIn(Application::shared().effectiveAppearance()); }

void OpenPanel::beginSheetModal(const std::shared_ptr<Window>& window, std::function<void(long)> completion) {
    const long response = runIn(window ? window->effectiveAppearance() : Application::shared().effectiveAppearance());
    if (completion) completion(response);
}

long OpenPanel::runIn(const Appearance& look) {
    appearance_ = look;
    return ModalHost::shared().runOpenPanel(*this);
}

void OpenPanel::setChosenURLs(const std::vector<URL>& urls) {
    urls_.clear();
    for (const auto& url : urls) {
        std::error_code error;
        const auto status = std::filesystem::status(url.path(), error);
        // A path that does not exist cannot be told apart; the panel would not have shown it,
        // so only existing entries of the wrong kind are refused.
        if (!error && std::filesystem::is_directory(status) && !canChooseDirectories) continue;
        if (!error && std::filesystem::exists(status) && !std::filesystem::is_directory(status) && !canChooseFiles) continue;
        urls_.push_back(url);
        if (!allowsMultipleSelection) break;
    }
}

}  // namespace platform
