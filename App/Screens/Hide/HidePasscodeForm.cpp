#include "App/Screens/Hide/HidePasscodeForm.h"

#include "App/Screens/Hide/Flow/HidePasscodeFlow.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Service/Hide/HideService.h"
#include "Platform/AppKit/Image.h"

namespace sweepora {

int HidePasscodeForm::status = 0;
int HidePasscodeForm::kind = 0;

std::shared_ptr<platform::TextField> HidePasscodeForm::passcodeTwin(platform::Rect frame, bool secure) {
    auto field = platform::TextField::make(frame);
    field->isSecure = secure;
    return field;
}

std::shared_ptr<platform::Button> HidePasscodeForm::eyeButton(platform::Rect frame) {
    auto button = platform::Button::make(frame);
    button->setBordered(false);
    button->setImage(platform::Image::named("Eye"));
    return button;
}

void HidePasscodeForm::wireForm(const std::weak_ptr<HidePasscodeForm>& form) {
    const auto on = [form](void (HidePasscodeForm::*method)()) {
        return [form, method](platform::Control&) {
            if (const auto self = form.lock()) ((*self).*method)();
        };
    };
    const auto self = form.lock();
    self->form_ = form;
    self->defaultShowOrHideBtn->action = on(&HidePasscodeForm::defaultShowOrHideAction);
    self->firstEnterShowOrHideBtn->action = on(&HidePasscodeForm::firstEnterShowOrHideAction);
    self->firstReenterShowOrHideBtn->action = on(&HidePasscodeForm::firstReenterShowOrHideAction);
    self->confirmBtn->action = on(&HidePasscodeForm::confirmAction);
    // A field ends its editing also when it is put away with the other state's panel, and that
    // is no confirmation.
    for (const auto& field : {self->defaultSecureTextField, self->defaultTextField,
                              self->firstReenterSercurePasscodeLabel, self->firstReenterPasscodeLabel})
        field->action = [form](platform::Control& sender) {
            const auto locked = form.lock();
            if (locked && !sender.isHiddenOrHasHiddenAncestor()) locked->confirmAction();
        };
}

bool HidePasscodeForm::showState() {
    const bool setting = !HideService::hadVault();
    defaultView->setHidden(setting);
    firstEnterPasscodeCustomView->setHidden(!setting);
    if (setting) {
        for (const auto& field : {firstEnterPasscodeLabel, fisrtEnterSercurePasscodeLabel, firstReenterPasscodeLabel,
                                  firstReenterSercurePasscodeLabel})
            setTextField(*field);
        fisrtEnterSercurePasscodeLabel->setHidden(!showPassword);
        firstReenterSercurePasscodeLabel->setHidden(!showReenterPassword);
        firstEnterPasscodeLabel->setHidden(showPassword);
        firstReenterPasscodeLabel->setHidden(showReenterPassword);
    } else {
        setTextField(*defaultSecureTextField);
        setTextField(*defaultTextField);
        defaultSecureTextField->setHidden(!showPassword);
        defaultTextField->setHidden(showPassword);
    }
    status = setting ? 0 : 1;
    return setting;
}

void HidePasscodeForm::setTextField(platform::TextField& textField) {
    textField.setHidden(true);
    hidestyle::passcodeField(textField);
}

void HidePasscodeForm::emptyPasscodeFields() {
    for (const auto& field : {firstEnterPasscodeLabel, firstReenterPasscodeLabel, fisrtEnterSercurePasscodeLabel,
                              firstReenterSercurePasscodeLabel, defaultTextField, defaultSecureTextField})
        field->setStringValue("");
}

namespace {
// Shows the other twin of an input with the text of the one shown.
void toggle(platform::TextField& secure, platform::TextField& clear, bool& secureShown) {
    auto& shown = secureShown ? clear : secure;
    auto& hidden = secureShown ? secure : clear;
    shown.setStringValue(hidden.stringValue());
    shown.setHidden(false);
    hidden.setHidden(true);
    secureShown = !secureShown;
}
}  // namespace

void HidePasscodeForm::defaultShowOrHideAction() { toggle(*defaultSecureTextField, *defaultTextField, showPassword); }

void HidePasscodeForm::firstEnterShowOrHideAction() {
    toggle(*fisrtEnterSercurePasscodeLabel, *firstEnterPasscodeLabel, showPassword);
}

void HidePasscodeForm::firstReenterShowOrHideAction() {
    toggle(*firstReenterSercurePasscodeLabel, *firstReenterPasscodeLabel, showReenterPassword);
}

// The state shown decides which input is read, not the list file: a list file that appears while
// the set state is shown (a failed set-up leaves one) would send the read to the other state's
// hidden, empty input.
std::string HidePasscodeForm::getPasscode() const {
    if (status != 0) return (showPassword ? defaultSecureTextField : defaultTextField)->stringValue();
    return (showPassword ? fisrtEnterSercurePasscodeLabel : firstEnterPasscodeLabel)->stringValue();
}

std::string HidePasscodeForm::getReEnterPasscode() const {
    return (showReenterPassword ? firstReenterSercurePasscodeLabel : firstReenterPasscodeLabel)->stringValue();
}

void HidePasscodeForm::confirmAction() {
    // One confirmation at a time: it may wait on the vault queue behind a long step.
    if (confirming_) return;
    auto passcode = getPasscode();
    auto again = status == 0 ? getReEnterPasscode() : std::string();
    // Taken out of the fields at once, whatever the answer: a passcode left typed in a window that
    // stays open is there for anyone at the desk to reveal with the eye.
    if (!passcode.empty()) emptyPasscodeFields();
    confirming_ = true;
    HidePasscodeFlow::confirm(status, std::move(passcode), std::move(again), [form = form_](std::optional<HideNotice> notice) {
        const auto self = form.lock();
        if (!self) return;
        self->confirming_ = false;
        if (notice) return notice->show();
        self->openHidePage();
    });
}

}  // namespace sweepora
