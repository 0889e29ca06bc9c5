/*
 * Builds the bar's views in code, fills them from modelInfo and turns clicks and swipes into page
 * changes. Both inputs meet in updateBtn, which restyles two buttons on the main queue and then
 * has convertToNewView slide the pages of the tab controller that RootMainViewController
 * publishes. btnArray and currentBtnFinder are the shared state: the map is filled when the bar
 * appears with no buttons yet and refilled on a language change, while the finder outlives a
 * refill and decides which button is drawn as selected.
 */
#include "App/Shell/MainWindow/TopMainViewController.h"

#include <limits>

#include "App/Model/SettingInfo.h"
#include "App/Shell/Base/AppearanceRule.h"
#include "App/Shell/MainWindow/BottomCommontTabViewController.h"
#include "App/Shell/MainWindow/ModuleSwipe.h"
#include "App/Shell/MainWindow/RootMainViewController.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

constexpr double barWidth = 980;
constexpr double barHeight = RootMainViewController::topBarHeight;

// Title and font are set in one call, so a caller that only changes the selection still has to
// pass the title again.
void styleModuleButton(platform::Button& button, const std::string& title, bool selected) {
    UIUtil::setBtnAttribute(button, title, UIInfo::nsMyUI(selected ? "top_select_btn_font" : "top_unselect_btn_font"));
}

// Each module needs two pictures: for an image named "x", the selected state loads "cx" and the
// other state "x".
std::shared_ptr<platform::Image> moduleImage(const ModuleInfo& module, bool selected) {
    return platform::Image::named(selected ? "c" + module.image : module.image);
}

}  // namespace

void TopMainViewController::loadView() {
    auto bar = platform::View::make({0, 0, barWidth, barHeight});
    auto logo = platform::Button::make({20, 24, 40, 40});
    logo->setBordered(false);
    logo->setImage(platform::Image::named("logo"));
    logo->setImagePosition(platform::ImagePosition::imageOnly);
    auto name = platform::TextField::label("");
    name->setFrame({64, 34, 150, 22});
    // The tabs get 980 - 440 = 540 points, from x 220 to 760, which leaves 220 points free on
    // either side.
    auto features = platform::View::make({220, 0, barWidth - 440, barHeight});
    // The module tabs keep their spacing in the bar's middle.
    features->autoresizingMask = platform::viewMinXMargin | platform::viewMaxXMargin;
    auto transit = platform::View::make({0, 0, barWidth, 1});
    transit->autoresizingMask = platform::viewWidthSizable;
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{logo, name, features, transit})
        bar->addSubview(view);
    // The members are weak because the bar owns its subviews; code that uses them later locks them
    // and skips the work when the view is gone.
    logoBtn = logo;
    productName = name;
    featureCustomView = features;
    transitView = transit;
    platform::ViewController::setView(bar);
}

// RootMainWindowController calls this again after an appearance change, so it has to be
// repeatable. The buttons are made only while the map is empty, since setTopBtn adds views without
// removing earlier ones, and the styling comes last so that it also reaches buttons made just now.
void TopMainViewController::viewWillAppear() {
    SuperViewController::viewWillAppear();
    if (btnArray.empty()) setTopBtn();
    setView();
    updateWindowStyleView();
}

double TopMainViewController::buttonX(int index, int count, double centre) {
    if (count <= 1) return centre - 30;
    // The division drops the remainder, so with an odd count half is the index of the middle
    // button. Three buttons around 270 get the left edges 270 - 30 - 90 - 60 = 90, then 240, then
    // 270 + 30 + 90 = 390.
    const int half = count / 2;
    if (count % 2 == 1) {
        if (index < half) return centre - 30 - 90 * (half - index) - 60 * (half - index);
        if (index == half) return centre - 30;
        return centre + 30 + 90 * (index - half) + 60 * (index - half - 1);
    }
    if (index < half) return centre - 30 - 60 * (half - index) - 90 * (half - index - 1);
    return centre + 30 + 90 * (index - half) + 60 * (index - half + 1);
}

double TopMainViewController::getLabelWidth(const std::string& title, const std::string& uiname) {
    const MyUI entry = UIInfo::nsMyUI(uiname);
    if (!platform::Font::named(entry.name, entry.size)) return 45;
    const platform::AttributedString text(title, UIUtil::getAttribute(entry, platform::TextAlignment::center));
    // The width limit is practically endless, so the title is measured as a single line and never
    // wrapped.
    return platform::TextMeasurer::boundingRect(text, {std::numeric_limits<float>::max(), 12}).width();
}

// Expects an empty btnArray and no old buttons in the area, which both callers see to. Without the
// area view it does nothing, and the map stays empty for a later attempt.
void TopMainViewController::setTopBtn() {
    const auto area = featureCustomView.lock();
    if (!area) return;
    const int count = static_cast<int>(modelInfo.size());
    // Whole points only: a width of 541 gives 270, not 270.5.
    const double centre = static_cast<double>(static_cast<int>(area->bounds().width()) / 2);
    std::weak_ptr<TopMainViewController> weak = sharedAs<TopMainViewController>();
    for (int i = 0; i < count; ++i) {
        const auto& module = modelInfo[static_cast<std::size_t>(i)];
        const int finder = static_cast<int>(module->finder);
        const bool selected = finder == currentBtnFinder;
        auto button = std::make_shared<BtnView>(platform::Rect{buttonX(i, count, centre), 6, 100, 63});
        const std::string title = SwitchLanguageService::getLocalString(module->title);
        // The width is measured in the selected font even for unselected modules, because the
        // underline is only visible while its module is selected.
        const double width = getLabelWidth(title, "top_select_btn_font");
        const auto frame = button->frame();
        // The underline is centred under its button: a button at x 240 has its middle at 290, so a
        // title 60 points wide puts the underline at 260.
        auto underline = platform::View::make({frame.midX() - width / 2, 0, width, 3});
        underline->setWantsLayer(true);
        underline->layer()->setMasksToBounds(true);
        underline->layer()->setCornerRadius(2);
        underline->layer()->setBackgroundColor(UIInfo::nsColor("top_select_btn_font"));
        underline->setHidden(!selected);
        button->setImage(moduleImage(*module, selected));
        styleModuleButton(*button, title, selected);
        button->setImagePosition(platform::ImagePosition::imageAbove);
        button->setBordered(false);
        // No focus ring to turn off, here or on the logo: this system's buttons draw none.
        button->setBezelStyle(platform::BezelStyle::roundRect);
        button->setTarget(shared_from_this());
        // The controller owns the button through btnArray, so a strong capture here would keep
        // both alive for good.
        button->action = [weak](platform::Control& sender) {
            if (const auto self = weak.lock()) self->btnEvent(sender);
        };
        button->setTag(finder);
        btnArray[finder] = {button, underline, module};
        area->addSubview(button);
        area->addSubview(underline);
    }
}

void TopMainViewController::setView() {
    if (const auto name = productName.lock()) {
        name->setStringValue(SettingInfo::valueOf("product_name"));
        UIUtil::setTextAttribute(*name, UIInfo::nsMyUI("top_productname_font"), platform::TextAlignment::center);
    }
}

// Each call installs a new layer, so nothing of the former look remains after a switch. The
// gradient is made for the bounds the bar has at the time of the call.
void TopMainViewController::paintBar(platform::View& bar) {
    bar.setWantsLayer(true);
    if (AppearanceRule::isDark(RootMainWindowController::appearanceName())) {
        bar.setLayer(UIUtil::getLayer(bar.bounds(), UIInfo::nsGradualColor("top_bg_gradual"), {0, 1}, {0, 0}, {1, 1}));
    } else {
        auto plain = platform::Layer::make();
        plain->setBackgroundColor(platform::Color::white());
        bar.setLayer(plain);
    }
}

// Repaints what depends on the look without rebuilding the buttons; their pictures and the
// visibility of the underlines stay as they are, since those follow the selection.
void TopMainViewController::updateWindowStyleView() {
    paintBar(*view());
    const auto transit = transitView.lock();
    if (transit) transit->setWantsLayer(true);
    if (!AppearanceRule::isDark(RootMainWindowController::appearanceName())) {
        if (transit) {
            transit->setHidden(false);
            transit->layer()->setBackgroundColor(UIInfo::nsColor("top_transit_view_color"));
        }
    } else if (transit) {
        transit->setHidden(true);
    }
    for (const auto& [finder, entry] : btnArray) {
        styleModuleButton(*entry.button, SwitchLanguageService::getLocalString(entry.module->title),
                          finder == currentBtnFinder);
        // The underlines take the look's colour too: painted only when built, they would keep the
        // other look's colour after a change of appearance.
        entry.underline->layer()->setBackgroundColor(UIInfo::nsColor("top_select_btn_font"));
    }
}

// Only buttons are accepted, as the tag is read as a module finder. A click on the selected module
// ends here and starts no slide.
void TopMainViewController::btnEvent(platform::Control& sender) {
    if (!dynamic_cast<platform::Button*>(&sender)) return;
    const int tag = sender.tag();
    if (tag == currentBtnFinder) return;
    updateBtn(currentBtnFinder, tag);
}

void TopMainViewController::updateBtn(int oldFinder, int newFinder) {
    std::weak_ptr<TopMainViewController> weak = sharedAs<TopMainViewController>();
    platform::DispatchQueue::main().async([weak, oldFinder, newFinder] {
        const auto self = weak.lock();
        if (!self) return;
        // The entries are looked up when the block runs, not when it is queued, because
        // SwitchLanguage may have replaced the buttons in between. If either finder is missing,
        // the selection stays as it was.
        const auto oldEntry = self->btnArray.find(oldFinder);
        const auto newEntry = self->btnArray.find(newFinder);
        if (oldEntry == self->btnArray.end() || newEntry == self->btnArray.end()) return;
        const auto restyle = [](ModuleButton& entry, bool selected) {
            entry.underline->setHidden(!selected);
            // The button's present title is already translated, so it is passed back as it is.
            styleModuleButton(*entry.button, entry.button->title(), selected);
            entry.button->setImage(moduleImage(*entry.module, selected));
        };
        // Off comes before on: with a single module a swipe gives the same finder twice, and the
        // button has to end up selected.
        restyle(oldEntry->second, false);
        restyle(newEntry->second, true);
        self->currentBtnFinder = newFinder;
        self->convertToNewView(oldFinder, newFinder);
    });
}

// Slides from the old page to the new one and returns without a slide when the tabs or one of the
// pages are absent. The finder indexes both the tab children and modelInfo, so the two lists have
// to keep the same order.
void TopMainViewController::convertToNewView(int oldFinder, int newFinder) {
    const auto tabs = RootMainViewController::bottomTabViewController;
    if (!tabs) return;
    int statusFinder = 0;
    for (const auto& module : modelInfo)
        if (module->kind == ModuleKind::Status) statusFinder = static_cast<int>(module->finder);
    const auto& pages = tabs->children();
    const auto page = [&](int finder) -> std::shared_ptr<platform::ViewController> {
        return finder >= 0 && static_cast<std::size_t>(finder) < pages.size() ? pages[static_cast<std::size_t>(finder)]
                                                                              : nullptr;
    };
    const auto from = page(oldFinder);
    const auto to = page(newFinder);
    if (!from || !to || static_cast<std::size_t>(newFinder) >= modelInfo.size()) return;
    // The Status page is used as it is, while the page of another module must be a container,
    // which has to know the module's edition before it comes on screen.
    if (newFinder != statusFinder) {
        const auto container = std::dynamic_pointer_cast<BottomCommontTabViewController>(to);
        if (!container) return;
        container->version = modelInfo[static_cast<std::size_t>(newFinder)]->version;
    }
    // Only the numbers are compared: 1 to 3 slides left and 3 to 1 slides right. A swipe that
    // wraps from the last module to 0 therefore slides right as well.
    const unsigned options = oldFinder > newFinder ? platform::transitionSlideRight : platform::transitionSlideLeft;
    std::weak_ptr<platform::TabViewController> weakTabs = tabs;
    // The tab index changes only once the slide is over. The weak reference keeps a running
    // transition from prolonging the life of the tab controller.
    tabs->transition(from, to, options, [weakTabs, newFinder] {
        if (const auto strong = weakTabs.lock()) strong->setSelectedTabViewItemIndex(newFinder);
    });
}

void TopMainViewController::scrollWheel(const platform::Event& event) {
    SuperViewController::scrollWheel(event);
    // The swipe yields a position in modelInfo while updateBtn takes finders, so this relies on
    // finders counting from 0 in module order.
    if (const auto next = ModuleSwipe::target(event, currentBtnFinder, static_cast<int>(modelInfo.size())))
        updateBtn(currentBtnFinder, *next);
}

// Rebuilds the buttons instead of retitling them, because the underline widths follow from the
// translated titles and are worked out only in setTopBtn. The old views leave the area before the
// map is cleared, as the map is how they are found. currentBtnFinder is untouched, so the same
// module comes back selected.
void TopMainViewController::SwitchLanguage() {
    for (auto& [finder, entry] : btnArray) {
        entry.button->removeFromSuperview();
        entry.underline->removeFromSuperview();
        entry.button->setHidden(true);
        entry.underline->setHidden(true);
    }
    btnArray.clear();
    setTopBtn();
}

}  // namespace sweepora
