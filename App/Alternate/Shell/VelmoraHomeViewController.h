#pragma once
#include <memory>
#include <vector>

#include "App/Alternate/Shell/VelmoraSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class Control;
class TextField;
class View;
}  // namespace platform

namespace sweepora {

class BtnBackgroundView;
class MainBtnView;

// The window's first page: a heading, a description and one big button per module (Status, Clean,
// ToolKit, tags 0 to 2). A click tells the main page which module to show and slides to it.
class VelmoraHomeViewController : public VelmoraSuperViewController, public SwitchLanguageProtocol {
public:
    static constexpr std::size_t buttonCount = 3;

    std::weak_ptr<platform::TextField> titleTextField;
    std::weak_ptr<platform::TextField> descTextField;
    std::weak_ptr<MainBtnView> StatusBtn, CleanBtn, ToolKitBtn;
    std::weak_ptr<BtnBackgroundView> StatusBgView, CleanBgView, ToolKitBgView;
    std::weak_ptr<platform::View> StatusBtnBgView, CleanBtnBgView, ToolKitBtnBgView;

    std::vector<std::shared_ptr<MainBtnView>> btnDict;
    std::vector<std::shared_ptr<BtnBackgroundView>> btnBGDict;
    std::vector<std::shared_ptr<platform::View>> btnBGShadowDict;
    std::shared_ptr<platform::View> darkTopShadowView;

    using platform::ViewController::setView;
    void loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;

    void setDrakTopShadowView();
    void setView();
    void setBtnView();
    void handleEvent(platform::Control& sender);
    // Repeats the appearance work, so every text and hover title is in the new language.
    void SwitchLanguage() override;
};

}  // namespace sweepora
