#pragma once
#include <memory>
#include <string>

#include "App/Screens/Hide/HidePasscodeForm.h"
#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace sweepora {

// The standard skin's passcode screen between the hide overview and the hidden items page, on the
// form both skins share: without a list it takes a new passcode twice and makes the list; with one it
// takes the passcode and opens the list. The engine keeps only the key made from the passcode.
class HideSetPasscodeViewController : public ToolKitSuperViewController,
                                      public HidePasscodeForm,
                                      public DarkBottomProtocol,
                                      public SwitchLanguageProtocol {
public:
    // The state shown, not the base's status of a feature.
    using HidePasscodeForm::status;
    std::weak_ptr<platform::ViewController> controller;  // the overview that showed the window

    void loadView() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;
    void setDrakTopShadowView() override { viewWillAppear(); }
    // Texts in the new language; what was typed stays.
    void SwitchLanguage() override { setView(); }

    void setView();

protected:
    void openHidePage() override;

private:
    void setWindowWithoutTitle();
};

}  // namespace sweepora
