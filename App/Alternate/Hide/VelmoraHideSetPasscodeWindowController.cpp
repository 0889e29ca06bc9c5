/*
 * Sets the loaded window's opacity and publishes its controller for later showings.
 */
#include "App/Alternate/Hide/VelmoraHideSetPasscodeWindowController.h"

#include "Platform/AppKit/Window.h"

namespace sweepora {

// Null until windowDidLoad has run, so callers check it before use.
std::shared_ptr<VelmoraHideSetPasscodeWindowController>& VelmoraHideSetPasscodeWindowController::windowController() {
    static std::shared_ptr<VelmoraHideSetPasscodeWindowController> published;
    return published;
}

void VelmoraHideSetPasscodeWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    if (const auto shown = window()) shown->alphaValue = 0.98;
    // This strong reference keeps the controller alive after its maker lets go.
    windowController() = std::static_pointer_cast<VelmoraHideSetPasscodeWindowController>(shared_from_this());
}

}  // namespace sweepora
