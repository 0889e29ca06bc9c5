#pragma once
#include <memory>

#include "Platform/AppKit/WindowController.h"

namespace sweepora {

// The mounted-volume window: made once per process and shown again through `windowController`.
class USBWindowController : public platform::WindowController {
public:
    using WindowController::WindowController;
    static std::shared_ptr<USBWindowController>& windowController();
    void windowDidLoad() override;
};

// The driver install guide: a new window at every request.
class USBGuideWindowController : public platform::WindowController {
public:
    using WindowController::WindowController;
    void windowDidLoad() override;
};

namespace USBWindows {
// The window's theme follows its look, and its page is drawn again in it.
void followAppearance(platform::WindowController& controller);
// Keeps `controller` while its window is on screen (a window holds its controller only weakly).
void keepWhileShown(std::shared_ptr<platform::WindowController> controller);
// Shows the mounted-volume window, made on first use.
void showVolumes();
// Shows a new install guide window; it lives until it is closed.
std::shared_ptr<USBGuideWindowController> showGuide();
}  // namespace USBWindows

}  // namespace sweepora
