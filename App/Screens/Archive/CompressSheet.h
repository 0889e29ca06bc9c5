#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Archive/ArchiveWindows.h"
#include "App/Screens/Archive/CompressController.h"
#include "App/Shell/Start/ExternalWindows.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

// The compress window's page over a skin's toolkit page base `Base`: the prompt, an optional
// password and the done button, bound to the shared `CompressController`. It packs the item of
// the service request that opened it. A skin lays the outlets out in `loadView` (the password
// field and the done button calling `submitAction`) and gives the page its look and the prompt's
// text in `stylePage`. Main thread only.
template <class Base>
class CompressSheet : public Base, public CompressViewProtocol, public ArchiveSheet {
public:
    CompressSheet() : compress(*this, ExternalWindows::compressFiles()) {}

    std::shared_ptr<platform::ProgressIndicator> progressIndicator;
    std::shared_ptr<platform::Button> doneBtn;
    std::shared_ptr<platform::TextField> passcodeTitleField, passwordTextField;
    CompressController compress;

    void viewDidAppear() override {
        Base::viewDidAppear();
        restyle();
        if (const auto window = this->view()->window()) window->makeFirstResponder(passwordTextField);
    }
    void doneAction() { compress.createRAR(passwordTextField->stringValue()); }

    void setBusy(bool busy) override {
        doneBtn->setEnabled(!busy);
        if (busy)
            progressIndicator->startAnimation();
        else
            progressIndicator->stopAnimation();
        passwordTextField->isEditable = !busy;
    }
    void alert(const std::string& title, const std::string& text) override { UIUtil::dialogAlert(title, text); }
    void closeWindow() override {
        if (const auto window = this->view()->window()) window->close();
    }
    void restyle() override {
        stylePage();
        doneBtn->setEnabled(!compress.isPacking());
    }

protected:
    virtual void stylePage() = 0;

    // Once the skin has made the outlets: `panel` (the page or a view on it) takes them, and `page`
    // becomes the view.
    void assemble(const std::shared_ptr<platform::View>& page, platform::View& panel) {
        for (const auto& shown : std::vector<std::shared_ptr<platform::View>>{passcodeTitleField, passwordTextField,
                                                                              doneBtn, progressIndicator})
            panel.addSubview(shown);
        platform::ViewController::setView(page);
    }

    // What the done button and Return in the password field do.
    std::function<void()> submitAction() {
        const std::weak_ptr<CompressSheet> weak = this->template sharedAs<CompressSheet>();
        return [weak] {
            if (const auto self = weak.lock()) self->doneAction();
        };
    }
};

}  // namespace sweepora
