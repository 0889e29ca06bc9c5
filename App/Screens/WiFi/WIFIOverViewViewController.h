#pragma once
#include <memory>

#include "App/Screens/Hide/ToolKitLandingPage.h"
#include "App/Shell/Base/DarkBottomProtocol.h"

namespace sweepora {

// The WiFi feature's first page: Analysis slides to the detail page.
class WIFIOverViewViewController : public ToolKitLandingPage, public DarkBottomProtocol {
public:
    std::shared_ptr<BtnView>& analysisBtn = leftBtn;

    void viewDidAppear() override { setDrakTopShadowView(); }
    void setDrakTopShadowView() override;
    // Re-applies the page's look after the window's appearance changed.
    void updateView() override { SwitchLanguage(); }
    void analysisAction();

protected:
    Texts texts() const override {
        return {"WiFi Analysis", "Your wireless network, its speed and its neighbours", "wifi", "Analysis", "",
                "wifi_title_font", "wifi_desc_font"};
    }
    void leftAction() override { analysisAction(); }
    void rightAction() override {}

private:
    std::shared_ptr<platform::View> darkTopShadowView_;
};

}  // namespace sweepora
