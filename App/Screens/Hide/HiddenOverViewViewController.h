#pragma once
#include <memory>

#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace sweepora {

// The hide overview: Hide or Encrypt opens the passcode window for that kind. While it is in a
// window, closing that window wipes the passcode and the preview copies.
class HiddenOverViewViewController : public ToolKitSuperViewController, public SwitchLanguageProtocol {
public:
    std::shared_ptr<platform::ImageView> logoImageView;
    std::shared_ptr<platform::TextField> titleTextField;
    std::shared_ptr<platform::TextField> descTextField;
    std::shared_ptr<platform::View> hideBtnBg;
    std::shared_ptr<BtnView> hideBtn;
    std::shared_ptr<platform::View> encryptBtnBg;
    std::shared_ptr<BtnView> encryptBtn;
    std::shared_ptr<HomeBackView> backBtn;

    void loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void SwitchLanguage() override { setView(); }

    // Records the kind (0 Hide, 1 Encrypt) and shows the passcode window.
    void openPasscodeWindow(int kind);
    // Home: closes the feature window and shows the main window.
    void backAction();

private:
    void setView();
    std::unique_ptr<platform::NotificationCenter::Token> windowClosing_;
};

}  // namespace sweepora
