#pragma once
#include <memory>

#include "App/Model/ToolKitWindowProtocol.h"
#include "App/Screens/Hide/HideSetPasscodeViewController.h"

namespace sweepora {

// The passcode screen of the alternate skin: the passcode screen both skins share, handing over to
// the hidden items tab of the container that holds the overview (`controller`).
class VelmoraHideSetPasscodeViewController : public HideSetPasscodeViewController {
protected:
    void openHidePage() override;
};

}  // namespace sweepora
