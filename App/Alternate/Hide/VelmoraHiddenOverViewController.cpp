#include "App/Alternate/Hide/VelmoraHiddenOverViewController.h"

#include "App/Alternate/Hide/VelmoraHideSetPasscodeViewController.h"
#include "App/Alternate/Hide/VelmoraHideSetPasscodeWindowController.h"
#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Service/Hide/HideService.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {

std::shared_ptr<platform::TextField> label(platform::Rect frame) {
    auto field = platform::TextField::label("");
    field->setFrame(frame);
    return field;
}

}  // namespace

void VelmoraHiddenOverViewController::loadView() {
    const auto [w, h] = VelmoraLayout::containerSize;
    auto page = platform::View::make({0, 0, w, h});
    const auto back = AlternateStyling::addBackButton(*page);
    backBtn = back.button;
    backTitle = back.caption;
    imageViews = platform::ImageView::make({w / 2 - 80, 300, 160, 160});
    titleTextField = label({40, 240, w - 80, 36});
    descriptionTextField = label({80, 150, w - 160, 80});
    hideBtn = std::make_shared<WatchBtnView>(platform::Rect{w / 2 - 170, 70, 160, 40});
    encryBtn = std::make_shared<WatchBtnView>(platform::Rect{w / 2 + 10, 70, 160, 40});
    const auto board = Resizing::centredBoard(*page);
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{imageViews, titleTextField,
                                                                         descriptionTextField, hideBtn, encryBtn})
        board->addSubview(view);
    const std::weak_ptr<VelmoraHiddenOverViewController> weak = sharedAs<VelmoraHiddenOverViewController>();
    backBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backAction();
    };
    platform::ViewController::setView(page);
}

void VelmoraHiddenOverViewController::viewWillAppear() {
    VelmoraToolkitSuperViewController::viewWillAppear();
    setView();
}

void VelmoraHiddenOverViewController::setView() {
    const auto delegate = windowDelegate();
    const std::optional<FeatureInfo> feature = delegate ? delegate->featureInfo() : std::nullopt;
    titleTextField->setStringValue(AlternateStyling::displayText(feature ? feature->title : ""));
    descriptionTextField->setStringValue(AlternateStyling::displayText(feature ? feature->description : ""));
    UIUtil::setTextAttribute(*titleTextField, UIInfo::nsMyUI("scan_view_title_font"), platform::TextAlignment::center);
    UIUtil::setTextAttribute(*descriptionTextField, UIInfo::nsMyUI("scan_view_description_font"),
                             platform::TextAlignment::center);
    imageViews->setImage(platform::Image::named(feature ? feature->image : ""));
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    setBtn(*hideBtn, AlternateStyling::displayText("Hide"), &VelmoraHiddenOverViewController::hideAction);
    setBtn(*encryBtn, AlternateStyling::displayText("Encrypt"), &VelmoraHiddenOverViewController::encryptAction);
    AlternateStyling::setBackButton(*backBtn, *backTitle, "Back to ToolKit");
}

void VelmoraHiddenOverViewController::setBtn(WatchBtnView& btn, const std::string& title,
                                             void (VelmoraHiddenOverViewController::*action)()) {
    AlternateStyling::setYellowActionButton(btn, title, shared_from_this());
    const std::weak_ptr<VelmoraHiddenOverViewController> weak = sharedAs<VelmoraHiddenOverViewController>();
    btn.action = [weak, action](platform::Control&) {
        if (const auto self = weak.lock()) ((*self).*action)();
    };
}

void VelmoraHiddenOverViewController::backAction() {
    HideService::removeTempPath();
    HideService::clearPassword();
    VelmoraToolkitSuperViewController::backAction();
}

void VelmoraHiddenOverViewController::showWindow(int kind) {
    if (const auto shown = VelmoraHideSetPasscodeWindowController::windowController()) {
        shown->showWindow();
        HidePasscodeForm::kind = kind;
        return;
    }
    const auto made = SceneLoader::instantiateAs<VelmoraHideSetPasscodeWindowController>(
        VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::toolKit), "VelmoraHideSetPasscodeWindowController");
    const auto screen =
        made ? std::dynamic_pointer_cast<VelmoraHideSetPasscodeViewController>(made->window()->contentViewController())
             : nullptr;
    if (!screen) return;
    made->showWindow();
    screen->controller = sharedAs<VelmoraHiddenOverViewController>();
    screen->setWindowDelegate(windowDelegate());
    HidePasscodeForm::kind = kind;
}

}  // namespace sweepora
