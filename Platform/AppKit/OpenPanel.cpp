#include "Platform/AppKit/OpenPanel.h"

#include <filesystem>

#include "Platform/AppKit/ModalHost.h"

namespace platform {

long OpenPanel::runModal() { return ModalHost::shared().runOpenPanel(*this); }

void OpenPanel::beginSheetModal(const std::shared_ptr<Window>&, std::function<void(long)> completion) {
    const long response = runModal();
    if (completion) completion(response);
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
