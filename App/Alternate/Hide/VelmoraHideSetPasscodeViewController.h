#pragma once
#include <memory>

#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/Screens/Hide/HidePasscodeForm.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace sweepora {

class VelmoraHiddenOverViewController;

// The passcode screen of the alternate skin, the content of its one passcode window: the form both
// skins share under this skin's title bar, in a title-less window. An accepted passcode opens the
// hidden items tab of the container that holds the overview (`controller`) and closes the window.
class VelmoraHideSetPasscodeViewController : public VelmoraToolkitSuperViewController,
                                             public HidePasscodeForm,
                                             public SwitchLanguageProtocol {
public:
    // The state shown, not the base's status of a feature.
    using HidePasscodeForm::status;
    static constexpr platform::Size screenSize{460, 320};

    std::shared_ptr<platform::TextField> topLabel;
    std::shared_ptr<platform::View> topView;
    std::shared_ptr<platform::TextField> firstEnterDescLabel;
    std::weak_ptr<VelmoraHiddenOverViewController> controller;
    // The top shadow strip, made on first need and moved into the shown state's panel.
    std::shared_ptr<platform::View> darkTopShadowView;

    // The hide feature's `finder`, -1 without a feature.
    int finder() const;

    void loadView() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;
    void SwitchLanguage() override;

    void setDrakTopShadowView();
    void setWindowWithoutTitle();
    void setView();

protected:
    void openHidePage() override;
};

}  // namespace sweepora
