#pragma once
#include <memory>

#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The sweep pane: a panel for the nearby networks and one for the known networks, each with its
// Show button, which lists them in the network window, made once and shown again.
class WIFINetworkSweepingViewController : public ToolKitSuperViewController, public SwitchLanguageProtocol {
public:
    std::shared_ptr<platform::View> nearbyCustomView, historyCustomView;
    std::shared_ptr<platform::Button> nearbyBtn, historyBtn;
    std::shared_ptr<platform::TextField> nearbyTextField, historyTextField;

    void loadView() override;
    void viewWillAppear() override;
    void SwitchLanguage() override { setView(); }

    void setView();
    // Lists no nearby networks: it says the feature cannot be used.
    void nearByAction();
    // Shows the one network window, made on first use, listing the known networks.
    void historyAction();
};

}  // namespace sweepora
