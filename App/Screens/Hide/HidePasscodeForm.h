#pragma once
#include <memory>
#include <string>

#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

// What the passcode screens of both skins share: the two states' panels, captions and inputs (each
// input a secure and a clear twin, one shown), the show/hide toggles, reading what was typed and the
// confirmation through `HidePasscodeFlow`, answered on the main queue. A skin lays the parts out, wires them (`wireForm`) and
// opens the hidden items once a passcode is accepted. What was typed is wiped at every confirmation
// and when the screen closes. Main thread only.
class HidePasscodeForm {
public:
    static int status;  // 0 new passcode, 1 passcode of the existing vault
    static int kind;    // the overview's choice: 0 Hide, else Encrypt

    virtual ~HidePasscodeForm() = default;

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
    // true: the secure twins are shown. The confirmation has its own: a press to check the first
    // input would otherwise put the confirmation in plain sight as well, unasked.
    bool showPassword = true;
    bool showReenterPassword = true;

    // An input twin and an eye toggle of a passcode row.
    static std::shared_ptr<platform::TextField> passcodeTwin(platform::Rect frame, bool secure);
    static std::shared_ptr<platform::Button> eyeButton(platform::Rect frame);

    // Confirms what was typed (the key is made off the main thread); a second confirmation while
    // one is under way is ignored.
    void confirmAction();
    bool confirming() const { return confirming_; }
    void defaultShowOrHideAction();
    void firstEnterShowOrHideAction();
    // Each eye shows or hides its own input only.
    void firstReenterShowOrHideAction();
    std::string getPasscode() const;
    std::string getReEnterPasscode() const;

protected:
    // The toggles, the confirm button and Return in the last input of each state act on `form`.
    static void wireForm(const std::weak_ptr<HidePasscodeForm>& form);
    // Shows the state of the vault's existence (setting: no vault) and records it in `status`:
    // the state's panel, its inputs styled and hidden, then the twin of each input that
    // `showPassword` chooses. Gives whether the set state is shown.
    bool showState();
    // Hides `textField` and gives it the passcode look.
    static void setTextField(platform::TextField& textField);
    void emptyPasscodeFields();
    // Opens the hidden items of `kind` and closes the window.
    virtual void openHidePage() = 0;

private:
    std::weak_ptr<HidePasscodeForm> form_;  // this form, for the confirmation's answer
    bool confirming_ = false;
};

}  // namespace sweepora
