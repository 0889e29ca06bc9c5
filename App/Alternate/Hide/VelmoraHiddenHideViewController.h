#pragma once
#include <memory>

#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/Screens/Hide/HiddenItemsPage.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class Box;
class ProgressIndicator;
}  // namespace platform

namespace sweepora {

// The hidden items tab of the alternate skin: the hidden items page both skins share in this skin's
// layout, the drop bar across the top, the type list on the left, the rows on the right with Back
// and Reset below. Back and Home slide to the hider's overview tab. The size bar adds up the ticked
// entries of every type.
class VelmoraHiddenHideViewController : public VelmoraToolkitSuperViewController,
                                        public HiddenItemsPage,
                                        public SwitchLanguageProtocol {
public:
    static constexpr const char* overviewIdentifier = "VelmoraHiddenOverViewController";

    std::shared_ptr<platform::View> leftBottomCustomView;
    std::shared_ptr<platform::View> backBtnBg;
    std::shared_ptr<platform::ImageView> logoImageView;
    std::shared_ptr<platform::ProgressIndicator> cleanProgressIndicator;
    std::shared_ptr<platform::Box> rightHorizationLine;

    void loadView() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;
    void SwitchLanguage() override;

    void setView();
    void setBtn();
    void checkSize() override;
    // Leaving the tab goes nowhere.
    void backAction() override {}
    void backHomeAction() override;

private:
    // What an appearance and a language change both run after the base.
    void setUp();
};

}  // namespace sweepora
