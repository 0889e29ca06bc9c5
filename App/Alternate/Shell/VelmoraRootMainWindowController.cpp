#include "App/Alternate/Shell/VelmoraRootMainWindowController.h"

#include "App/Shell/Start/ExternalWindows.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

std::shared_ptr<platform::WindowController>& VelmoraRootMainWindowController::rootMainWindowController() {
    // The start-up sequence re-shows the window through the same record.
    return ExternalWindows::alternateMainWindowController();
}

void VelmoraRootMainWindowController::windowDidLoad() {
    platform::WindowController::windowDidLoad();
    if (const auto window = this->window()) window->alphaValue = 0.988;
    rootMainWindowController() = sharedAs<platform::WindowController>();
}

}  // namespace sweepora
