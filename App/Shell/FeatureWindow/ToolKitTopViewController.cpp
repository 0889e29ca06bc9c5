#include "App/Shell/FeatureWindow/ToolKitTopViewController.h"

#include "App/Shell/Base/AppearanceRule.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

void ToolKitTopViewController::loadView() {
    auto bar = platform::View::make({0, 0, 900, ToolKitRootViewController::topBarHeight});
    auto logo = platform::Button::make({20, 20, 32, 32});
    auto name = platform::TextField::label("");
    name->setFrame({56, 24, 150, 22});
    auto module = platform::Button::make({370, 10, 160, 50});
    module->autoresizingMask = platform::viewMinXMargin | platform::viewMaxXMargin;
    module->setImagePosition(platform::ImagePosition::imageLeft);
    module->setBordered(false);
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{logo, name, module}) bar->addSubview(view);
    logoBtn = logo;
    productName = name;
    modelBtn = module;
    setView(bar);
}

void ToolKitTopViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    if (!rootViewController_.lock())
        rootViewController_ = std::dynamic_pointer_cast<ToolKitRootViewController>(parent());
    setTopBtn();
    updateWindowStyleView();
}

void ToolKitTopViewController::setTopBtn() {
    const auto button = modelBtn.lock();
    if (!button) return;
    button->setImage(platform::Image::named("logo"));
    std::string title;
    if (const auto root = rootViewController())
        if (const auto link = root->windowDelegate(); link && link->modelInfo()) title = link->modelInfo()->title;
    UIUtil::setBtnAttribute(*button, SwitchLanguageService::getLocalString(title),
                            UIInfo::nsMyUI("clean_top_select_btn_font"));
}

void ToolKitTopViewController::updateWindowStyleView() {
    if (const auto name = productName.lock()) name->setHidden(true);
    if (const auto logo = logoBtn.lock()) logo->setHidden(true);
    const auto bar = view();
    bar->setWantsLayer(true);
    if (AppearanceRule::isDark(RootMainWindowController::appearanceName())) {
        bar->setLayer(
            UIUtil::getLayer(bar->bounds(), UIInfo::nsGradualColor("top_bg_gradual"), {0, 1}, {0, 0}, {1, 1}));
    } else {
        auto plain = platform::Layer::make();
        plain->setBackgroundColor(platform::Color::white());
        bar->setLayer(plain);
    }
}

}  // namespace sweepora
