/*
 * Sets up the two hide windows as they load and publishes each controller in a static slot, where
 * callers find it to show the window again. A slot is empty until its window has loaded. The
 * passcode window also keeps its title and theme up to date.
 */
#include "App/Screens/Hide/HideWindows.h"

#include "App/Screens/Hide/HideText.h"
#include "App/Shell/Base/AppearanceRestyle.h"
#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/UI/Style/LanguageTexts.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

std::shared_ptr<HideSetPasscodeWindowController>& HideSetPasscodeWindowController::windowController() {
    // The slot is a strong reference, so the controller outlives the closing of its window.
    static std::shared_ptr<HideSetPasscodeWindowController> published;
    return published;
}

void HideSetPasscodeWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    window()->alphaValue = 0.98;
    windowController() = std::static_pointer_cast<HideSetPasscodeWindowController>(shared_from_this());
    // Passed as a function, so the title can be worked out again in another language.
    LanguageTexts::title(*window(), [] { return hidetext::local("Hide Passcode"); });
    // The theme follows the window's look, and the screen is laid out again in it.
    AppearanceRestyle::observe(*window(), weak_from_this(), [this] {
        const auto shown = window();
        // The theme must switch first, because the screen reads its colours from it while it is
        // laid out again just below.
        AppearanceRestyle::switchTheme(*shown);
        if (auto* screen = dynamic_cast<DarkBottomProtocol*>(shown->contentViewController().get())) {
            screen->setDrakTopShadowView();
            screen->updateView();
        }
    });
}

std::shared_ptr<HideWindowController>& HideWindowController::windowController() {
    static std::shared_ptr<HideWindowController> published;
    return published;
}

void HideWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    window()->alphaValue = 0.98;
    windowController() = std::static_pointer_cast<HideWindowController>(shared_from_this());
}

}  // namespace sweepora
