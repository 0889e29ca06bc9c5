/*
 * Lays out a bar with a logo and a title, then fills and paints it each time it appears.
 * `loadView` creates the empty views, and `viewWillAppear` supplies image, text, font and
 * background. A language switch runs `viewWillAppear` again, so that method has to stay
 * repeatable.
 */
#include "App/Screens/Clean/Window/CleanTopViewController.h"

#include "App/Screens/Clean/Window/CleanRootViewController.h"
#include "App/Shell/Base/AppearanceRule.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

void CleanTopViewController::loadView() {
    const double width = CleanRootViewController::windowSize.width;
    auto bar = platform::View::make({0, 0, width, CleanRootViewController::topBarHeight});
    auto logo = platform::ImageView::make({24, 19, 32, 32});
    auto title = platform::TextField::label("");
    title->setFrame({64, 22, 400, 26});
    bar->addSubview(logo);
    bar->addSubview(title);
    // The outlets are weak, and the bar owns both views as its subviews; they can be locked for as
    // long as the bar holds them.
    logoImageView = logo;
    featureTitle = title;
    setView(bar);
}

void CleanTopViewController::viewWillAppear() {
    CleanSuperViewController::viewWillAppear();
    if (const auto logo = logoImageView.lock()) logo->setImage(platform::Image::named("logo"));
    if (const auto title = featureTitle.lock()) {
        // A bar without a hosting feature looks up an empty title instead of reading through null.
        const auto* feature = hostingFeature();
        title->setStringValue(SwitchLanguageService::getLocalString(feature ? feature->title : std::string()));
        UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("clean_top_select_btn_font"), platform::TextAlignment::left);
    }
    const auto bar = view();
    bar->setWantsLayer(true);
    // The look is read afresh and a new layer replaces the previous one, so a changed appearance
    // shows the next time this runs.
    if (AppearanceRule::isDark(RootMainWindowController::appearanceName())) {
        bar->setLayer(UIUtil::getLayer(bar->bounds(), UIInfo::nsGradualColor("top_bg_gradual"), {0, 1}, {0, 0}, {1, 1}));
    } else {
        auto plain = platform::Layer::make();
        plain->setBackgroundColor(platform::Color::white());
        bar->setLayer(plain);
    }
}

}  // namespace sweepora
