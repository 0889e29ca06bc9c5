#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AppKit/Appearance.h"

namespace platform {

class Button;
class Image;
class Window;

// A modal question with buttons, answered through ModalHost.
class Alert {
public:
    // Raw values as AppKit gives them.
    enum class Style : int { warning = 0, informational = 1, critical = 2 };

    std::string messageText;
    std::string informativeText;
    Style alertStyle = Style::warning;
    std::shared_ptr<Image> icon;

    // The first button answers Return, a later one titled "Cancel" answers Escape, as in AppKit;
    // callers change keyEquivalent on the returned button.
    std::shared_ptr<Button> addButton(const std::string& title);
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

    // What Escape and the window's close answer when a caller gave the cancelling button another
    // key (a Cancel that also answers Return); else the button whose key equivalent is Escape.
    std::shared_ptr<Button> escapeButton;
    // The position of the button Escape answers, if any.
    std::optional<std::size_t> escapeIndex() const;
    // A secure text field below the texts, as a passcode entry in AppKit's accessory view.
    void addSecureField() { hasSecureField_ = true; }
    bool hasSecureField() const { return hasSecureField_; }
    // What was typed into the secure field by the answer; the caller wipes it once used.
    std::string& secureText() { return secureText_; }

    // alertFirstButtonReturn + the index of the chosen button, or another modal response.
    long runModal();
    // As a sheet of `window`: `completion` hears the response.
    void beginSheetModal(const std::shared_ptr<Window>& window, std::function<void(long response)> completion);

    // The look it is shown in: its window's as a sheet, else the application's.
    const std::optional<Appearance>& appearance() const { return appearance_; }

private:
    long runIn(const Appearance& look);

    std::vector<std::shared_ptr<Button>> buttons_;
    std::optional<Appearance> appearance_;
    bool hasSecureField_ = false;
    std::string secureText_;
};

}  // namespace platform
