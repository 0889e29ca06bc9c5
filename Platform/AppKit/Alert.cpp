#include "Platform/AppKit/Alert.h"

#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/AppKit/Window.h"

namespace platform {

std::shared_ptr<Button> Alert::addButton(const std::string& title) {
    auto button = Button::make({0, 0, 80, 24});
    button->setTitle(title);
    button->setTag(alertFirstButtonReturn + static_cast<int>(buttons_.size()));
    if (buttons_.empty())
        button->setKeyEquivalent("\r");
    else if (title == "Cancel")
        button->setKeyEquivalent("\x1b");
    buttons_.push_back(button);
    return button;
}

std::optional<std::size_t> Alert::escapeIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (escapeButton ? buttons_[i] == escapeButton : buttons_[i]->keyEquivalent() == "\x1b") return i;
    return std::nullopt;
}

long Alert::runModal() { return runIn(Application::shared().effectiveAppearance()); }

void Alert::beginSheetModal(const std::shared_ptr<Window>& window, std::function<void(long)> completion) {
    const long response = runIn(window ? window->effectiveAppearance() : Application::shared().effectiveAppearance());
    if (completion) completion(response);
}

long Alert::runIn(const Appearance& look) {
    appearance_ = look;
    return ModalHost::shared().runAlert(*this);
}

}  // namespace platform
