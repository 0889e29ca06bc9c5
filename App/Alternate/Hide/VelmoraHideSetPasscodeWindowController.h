#pragma once
#include <memory>

#include "Platform/AppKit/WindowController.h"

namespace sweepora {

// The alternate skin's passcode window: made on the first choice and shown again for the life of
// the process through `windowController`.
class VelmoraHideSetPasscodeWindowController : public platform::WindowController {
public:
    using WindowController::WindowController;
    static std::shared_ptr<VelmoraHideSetPasscodeWindowController>& windowController();
    void windowDidLoad() override;
};

}  // namespace sweepora
