#pragma once
#include <memory>
#include <optional>
#include <string>

#include "App/Model/FeatureInfo.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// A toolkit feature's first page: its picture, title and description, two action buttons (or one,
// centred, when the right one has no title) and the way home. What the buttons do and say is the
// feature's.
class ToolKitLandingPage : public ToolKitSuperViewController, public SwitchLanguageProtocol {
public:
    std::shared_ptr<platform::ImageView> logoImageView;
    std::shared_ptr<platform::TextField> titleTextField;
    std::shared_ptr<platform::TextField> descTextField;
    std::shared_ptr<platform::View> leftBtnBg, rightBtnBg;
    std::shared_ptr<BtnView> leftBtn, rightBtn;
    std::shared_ptr<HomeBackView> backBtn;

    void loadView() override;
    void viewWillAppear() override;
    void SwitchLanguage() override { setView(); }
    // Home: closes the feature window and shows the main window.
    void backAction();
    // The feature of the toolkit window holding the page; none outside one.
    std::optional<FeatureInfo> feature() const { return featureOf(*this); }
    // The same for any page of a toolkit window's tabs.
    static std::optional<FeatureInfo> featureOf(const platform::ViewController& page);

protected:
    // Text keys and the picture shown when the window has no feature, or when the feature's large
    // picture is missing.
    struct Texts {
        std::string title, fallbackDescription, fallbackImage, left, right;
        std::string titleFont = "filemanager_view_title_font", descFont = "filemanager_view_desc_font";
        bool translatesHomeTip = true;  // the way home's tool tip, "Back to Home"
        std::string noFeatureImage = {};  // when the window has no feature; `fallbackImage` when empty
    };
    virtual Texts texts() const = 0;
    virtual void leftAction() = 0;
    virtual void rightAction() = 0;
    void setView();
};

}  // namespace sweepora
