#pragma once
#include <memory>

#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The hider's first tab: the feature's title, description and picture, the two choices Hide and
// Encrypt, and Back to the toolkit page. A choice records its kind and shows the one passcode window.
class VelmoraHiddenOverViewController : public VelmoraToolkitSuperViewController, public SwitchLanguageProtocol {
public:
    std::shared_ptr<platform::TextField> backTitle;
    std::shared_ptr<platform::TextField> titleTextField;
    std::shared_ptr<platform::ImageView> imageViews;
    std::shared_ptr<platform::TextField> descriptionTextField;
    std::shared_ptr<NewBackBtnView> backBtn;
    std::shared_ptr<WatchBtnView> hideBtn;
    std::shared_ptr<WatchBtnView> encryBtn;

    void loadView() override;
    void viewWillAppear() override;
    void setView();
    void SwitchLanguage() override { setView(); }

    // Shows the passcode window (made on the first call) for kind 0 Hide or 1 Encrypt.
    void showWindow(int kind);
    void hideAction() { showWindow(0); }
    void encryptAction() { showWindow(1); }
    // Back to the toolkit page. The hider lets go of the passcode and of its decrypted preview
    // copies: kept after the user has left, the passcode would open the vault to the next person at
    // the desk without asking, and the copies would lie readable on disk.
    void backAction();

private:
    void setBtn(WatchBtnView& btn, const std::string& title, void (VelmoraHiddenOverViewController::*action)());
};

}  // namespace sweepora
