#pragma once
#include <memory>
#include <string>

#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The passcode screen between the hide overview and the hidden items page. Without a list it takes
// a new passcode twice and makes the list; with one it takes the passcode and opens the list. The
// engine keeps only the key made from the passcode; the fields are emptied at every confirmation
// and on closing.
class HideSetPasscodeViewController : public ToolKitSuperViewController,
                                      public DarkBottomProtocol,
                                      public SwitchLanguageProtocol {
public:
    static int status;  // 0 new passcode, 1 passcode of the existing list
    static int kind;    // the overview's choice: 0 Hide, else Encrypt

    std::shared_ptr<platform::TextField> firstEnterPasscodeTextField;
    std::shared_ptr<platform::TextField> firstEnterPasscodeLabel;
    std::shared_ptr<platform::TextField> fisrtEnterSercurePasscodeLabel;
    std::shared_ptr<platform::TextField> fisrtReenterPasscodeTextField;
    std::shared_ptr<platform::TextField> firstReenterPasscodeLabel;
    std::shared_ptr<platform::TextField> firstReenterSercurePasscodeLabel;
    std::shared_ptr<platform::View> firstEnterPasscodeCustomView;
    std::shared_ptr<platform::View> confirmBgView;
    std::shared_ptr<BtnView> confirmBtn;
    std::shared_ptr<platform::TextField> defaultDescTextField;
    std::shared_ptr<platform::TextField> defaultEnterPasswordTextFiled;
    std::shared_ptr<platform::View> defaultView;
    std::shared_ptr<platform::TextField> defaultSecureTextField;
    std::shared_ptr<platform::TextField> defaultTextField;
    std::shared_ptr<platform::Button> defaultShowOrHideBtn;
    std::shared_ptr<platform::Button> firstEnterShowOrHideBtn;
    std::shared_ptr<platform::Button> firstReenterShowOrHideBtn;
    std::weak_ptr<platform::ViewController> controller;  // the overview that showed the window
    bool showPassword = true;  // true: the secure twins are shown

    void loadView() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;
    void setDrakTopShadowView() override { viewWillAppear(); }
    // Texts in the new language; what was typed stays.
    void SwitchLanguage() override { setView(); }

    void setView();
    void confirmAction();
    void defaultShowOrHideAction();
    void firstEnterShowOrHideAction();
    void firstReenterShowOrHideAction() { firstEnterShowOrHideAction(); }
    std::string getPasscode() const;
    std::string getReEnterPasscode() const;

protected:
    // Opens the hidden items of `kind` beside the overview and closes the window.
    virtual void openHidePage();

private:
    void setTextField(platform::TextField& textField);
    void emptyPasscodeFields();
    void setWindowWithoutTitle();
};

}  // namespace sweepora
