#pragma once
#include <memory>

#include "Platform/AppKit/WindowController.h"

namespace sweepora {

// The passcode window: made once per process, shown again through `windowController`.
class HideSetPasscodeWindowController : public platform::WindowController {
public:
    using WindowController::WindowController;
    static std::shared_ptr<HideSetPasscodeWindowController>& windowController();
    void windowDidLoad() override;
};

// The window of the label sheet, published the same way.
class HideWindowController : public platform::WindowController {
public:
    using WindowController::WindowController;
    static std::shared_ptr<HideWindowController>& windowController();
    void windowDidLoad() override;
};

}  // namespace sweepora
