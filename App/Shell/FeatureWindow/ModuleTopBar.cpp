/*
 * Builds a feature window's top bar and repaints it through three weak outlets. makeBar has to run
 * first: until it has connected the outlets, showModule does nothing and restyle paints just the
 * bar itself.
 */
#include "App/Shell/FeatureWindow/ModuleTopBar.h"

#include <vector>

#include "App/Shell/MainWindow/TopMainViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

std::shared_ptr<platform::View> ModuleTopBarLook::makeBar(double width, double height) {
    auto bar = platform::View::make({0, 0, width, height});
    auto logo = platform::Button::make({20, 20, 32, 32});
    auto name = platform::TextField::label("");
    name->setFrame({56, 24, 150, 22});
    // Centred: with a width of 900 the button starts at 370 and ends at 530, leaving 370 on the
    // right. The two flexible margins keep it centred when the bar is resized.
    auto module = platform::Button::make({width / 2 - 80, 10, 160, 50});
    module->autoresizingMask = platform::viewMinXMargin | platform::viewMaxXMargin;
    module->setImagePosition(platform::ImagePosition::imageLeft);
    module->setBordered(false);
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{logo, name, module}) bar->addSubview(view);
    // The bar owns the three views as its subviews; the weak outlets become null once those views
    // are gone.
    logoBtn = logo;
    productName = name;
    modelBtn = module;
    return bar;
}

void ModuleTopBarLook::showModule(const std::string& moduleTitle) {
    const auto button = modelBtn.lock();
    if (!button) return;
    // No focus ring to turn off: this system's buttons draw none.
    button->setImage(platform::Image::named("logo"));
    UIUtil::setBtnAttribute(*button, SwitchLanguageService::getLocalString(moduleTitle),
                            UIInfo::nsMyUI("clean_top_select_btn_font"));
}

void ModuleTopBarLook::restyle(platform::View& bar) {
    // makeBar leaves both views visible, so they disappear at the first restyle, not when the bar
    // is built.
    if (const auto name = productName.lock()) name->setHidden(true);
    if (const auto logo = logoBtn.lock()) logo->setHidden(true);
    TopMainViewController::paintBar(bar);
}

}  // namespace sweepora
