#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Archive/ArchiveWindows.h"
#include "App/Screens/Archive/DecompressionSignleViewDelete.h"
#include "App/Screens/Archive/ExtractionController.h"
#include "App/Shell/Start/ExternalWindows.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

// The extraction window's page over a skin's toolkit page base `Base`: the progress panel, and the
// password panel of a protected RAR archive, bound to the shared `ExtractionController`. It works
// on the archive and reports to the receiver that were set when it was made. A skin lays the
// outlets out in `loadView` (the password field and the done button calling `submitAction`) and
// gives the shown panel its look in `stylePanel`. Main thread only.
template <class Base>
class ExtractionSheet : public Base, public ExtractionViewProtocol, public ArchiveSheet {
public:
    ExtractionSheet() : extraction(*this, extractionArchive(), extractionReceiver()) {}

    std::shared_ptr<platform::View> enterPasscodeView;
    std::shared_ptr<platform::ProgressIndicator> progressIndicator;
    std::shared_ptr<platform::Button> doneBtn;
    std::shared_ptr<platform::TextField> passcodeTitleField, passwordTextField, passcodeDescTextField;
    std::shared_ptr<platform::View> defaultView;
    std::shared_ptr<platform::TextField> defaultpasswordTextField;
    std::shared_ptr<platform::ProgressIndicator> defaultProgressIndicator;
    ExtractionController extraction;

    void viewDidAppear() override {
        Base::viewDidAppear();
        extraction.run();
    }
    void viewDidDisappear() override {
        Base::viewDidDisappear();
        extraction.viewDidDisappear();
    }
    void doneAction() { extraction.doneAction(passwordTextField->stringValue()); }

    // Every showing of the password panel empties its field; texts come before the look, whose
    // fonts restyle the text a field holds.
    void setView(bool isPassword) override {
        defaultView->setHidden(isPassword);
        enterPasscodeView->setHidden(!isPassword);
        if (isPassword) {
            passcodeTitleField->setStringValue("Enter Password :");
            passwordTextField->setStringValue("");
            passcodeDescTextField->setStringValue("Decompression Progress :");
        } else {
            defaultpasswordTextField->setStringValue("Decompress Progress :");
        }
        stylePanel(isPassword);
        if (const auto window = this->view()->window(); window && isPassword)
            window->makeFirstResponder(passwordTextField);
    }
    void setProgress(double fraction) override { progressIndicator->setDoubleValue(fraction); }
    bool confirm(const std::string& title, const std::string& text) override {
        return UIUtil::dialogOKCancel(title, text);
    }
    void inform(const std::string& title, const std::string& text, const std::string& detail) override {
        UIUtil::dialogAlert(SwitchLanguageService::getLocalString(title),
                            SwitchLanguageService::getLocalString(text) + " " + detail);
    }
    void closeWindow() override {
        if (const auto window = this->view()->window()) window->close();
    }
    void restyle() override {
        // What was typed stays: only the look changes.
        const auto typed = passwordTextField->stringValue();
        setView(!enterPasscodeView->isHidden());
        passwordTextField->setStringValue(typed);
    }

protected:
    // The look of the panel now shown: the password panel when `isPassword`, else the default one.
    virtual void stylePanel(bool isPassword) = 0;

    // Once the skin has made the outlets: each panel takes its outlets, and `page`, the view, both.
    void assemble(const std::shared_ptr<platform::View>& page) {
        for (const auto& shown : std::vector<std::shared_ptr<platform::View>>{defaultpasswordTextField, progressIndicator})
            defaultView->addSubview(shown);
        for (const auto& shown : std::vector<std::shared_ptr<platform::View>>{
                 passcodeTitleField, passwordTextField, doneBtn, passcodeDescTextField, defaultProgressIndicator})
            enterPasscodeView->addSubview(shown);
        page->addSubview(defaultView);
        page->addSubview(enterPasscodeView);
        platform::ViewController::setView(page);
    }

    // What the done button and Return in the password field do.
    std::function<void()> submitAction() {
        const std::weak_ptr<ExtractionSheet> weak = this->template sharedAs<ExtractionSheet>();
        return [weak] {
            if (const auto self = weak.lock()) self->doneAction();
        };
    }
};

}  // namespace sweepora
