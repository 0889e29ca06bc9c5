#include "App/Alternate/Shell/VelmoraRootMainWindowController.h"

#include "App/Alternate/Shell/VelmoraSuperViewController.h"
#include "App/Shell/Base/AppearanceRestyle.h"
#include "App/Shell/Start/ExternalWindows.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

std::shared_ptr<platform::WindowController>& VelmoraRootMainWindowController::rootMainWindowController() {
    // The start-up sequence re-shows the window through the same record.
    return ExternalWindows::alternateMainWindowController();
}

namespace {

// Runs the appearing styling again of `controller` and of its children that are on screen.
void restyleShown(platform::ViewController& controller) {
    if (!controller.isAppeared()) return;
    if (auto* page = dynamic_cast<VelmoraSuperViewController*>(&controller)) {
        page->restyle();
    } else {
        controller.viewWillAppear();
        controller.viewDidAppear();
    }
    for (const auto& child : controller.children()) restyleShown(*child);
}

}  // namespace

void VelmoraRootMainWindowController::windowDidLoad() {
    platform::WindowController::windowDidLoad();
    rootMainWindowController() = sharedAs<platform::WindowController>();
    const auto window = this->window();
    if (!window) return;
    window->alphaValue = 0.988;
    // No other window of this skin follows the desktop's look: without this the theme table would
    // keep the look of launch, and the pages stay light under a dark desktop.
    AppearanceRestyle::switchTheme(*window);
    AppearanceRestyle::observe(*window, weak_from_this(), [this] { appearanceDidChange(); });
}

void VelmoraRootMainWindowController::appearanceDidChange() {
    const auto window = this->window();
    if (!window) return;
    AppearanceRestyle::switchTheme(*window);
    if (const auto content = window->contentViewController()) restyleShown(*content);
}

}  // namespace sweepora
