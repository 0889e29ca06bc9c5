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
// Shows the mounted-volume window, made on first use.
void showVolumes();
// Shows a new install guide window; it lives until it is closed.
std::shared_ptr<USBGuideWindowController> showGuide();
}  // namespace USBWindows

}  // namespace sweepora
