#pragma once
#include <memory>

#include "App/Screens/Hide/ToolKitLandingPage.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace sweepora {

// The hide overview: Hide or Encrypt opens the passcode window for that kind. While it is in a
// window, closing that window wipes the passcode and the preview copies, so that neither the key to
// every hidden file nor a clear copy of one outlives the hider's window.
class HiddenOverViewViewController : public ToolKitLandingPage {
public:
    std::shared_ptr<BtnView>& hideBtn = leftBtn;
    std::shared_ptr<BtnView>& encryptBtn = rightBtn;

    // Also has the window's top bar name its module again.
    void viewWillAppear() override;
    void viewDidAppear() override;

    // Records the kind (0 Hide, 1 Encrypt) and shows the passcode window.
    void openPasscodeWindow(int kind);

protected:
    Texts texts() const override {
        return {"Hide And Encrypt", "Hide and encrypt files behind a passcode", "hide", "Hide", "Encrypt"};
    }
    void leftAction() override { openPasscodeWindow(0); }
    void rightAction() override { openPasscodeWindow(1); }

private:
    std::unique_ptr<platform::NotificationCenter::Token> windowClosing_;
};

}  // namespace sweepora
