/*
 * Dresses views the screens hand in: the functions set colours, fonts, layers and frames on them,
 * taking looks by name from UIInfo and wording through displayText. The acting buttons are built
 * in steps on roundedButton, whose cell the callers then title or recolour, so that call has to
 * come first. Nothing is remembered here between calls: the shadow strip stays with the caller,
 * and the click area over a Back caption is found again among the caption's siblings.
 */
#include "App/Alternate/Shared/AlternateStyling.h"

#include "App/Model/AppModuleService.h"
#include "App/Model/SettingInfo.h"
#include "App/Shell/Base/PageStyling.h"
#include "App/Shell/Base/SelectAllRule.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Box.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/MenuItem.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora::AlternateStyling {

namespace {

// The second brand's products carry this in their product key.
bool secondBrand() { return AppModuleService::fileName().find("SweeporaZelvar") != std::string::npos; }

}  // namespace

// Each call gives the button a new cell, so whatever was set on the former one, its title
// included, must be set again afterwards.
std::shared_ptr<CenterBtnCellView> roundedButton(platform::Button& button, const std::shared_ptr<void>& target) {
    auto cell = std::make_shared<CenterBtnCellView>();
    button.setCell(cell);
    button.setWantsLayer(true);
    if (const auto layer = button.layer()) {
        layer->setMasksToBounds(true);
        layer->setCornerRadius(20.0);
    }
    button.setEnabled(true);
    button.setTarget(target);
    cell->backgroundColor = UIInfo::nsColor("clean_main_btn_color");
    return cell;
}

// Two lookups in a row: the key finds the wording in the settings, and that wording, not the key,
// is what gets translated. A text set from here does not follow a later language change by itself;
// the styling has to run again.
std::string displayText(const std::string& key) {
    return SwitchLanguageService::getLocalString(SettingInfo::valueOf(key));
}

void showShadowStrip(platform::View& host, std::shared_ptr<platform::View>& strip, const platform::Rect& frame,
                     platform::Point pathOffset) {
    // Only an empty pointer makes a new strip, so the caller must keep passing the same one.
    if (!strip) strip = platform::View::make(frame);
    // Where the page is now, and along its edge as it is resized.
    strip->setFrame(frame);
    // The longer side decides how the strip resizes. One of 780 by 4 stretches in width and keeps
    // its distance from the top, as the space below it gives way; one of 4 by 540 stretches in
    // height. A square counts as horizontal.
    strip->autoresizingMask = frame.width() >= frame.height() ? platform::viewWidthSizable | platform::viewMinYMargin
                                                              : platform::viewHeightSizable;
    strip->setHidden(false);
    strip->setWantsLayer(true);
    const auto layer = strip->layer();
    // The strip's own bounds, moved: the shadow keeps its length as the strip is resized.
    layer->setShadowPath(std::nullopt);
    // The path is left unset above, so this offset alone moves the shadow: {0, -3} puts it three
    // points lower where y grows upwards.
    layer->setShadowOffset({pathOffset.x, pathOffset.y});
    layer->setShadowOpacity(1.0f);
    layer->setShadowColor(UIInfo::nsColor("dark_status_shadow_top_color"));
    host.addSubview(strip);
}

void setScanLayout(const ScanLayoutViews& views, const std::optional<FeatureInfo>& shown,
                   const std::optional<FeatureInfo>& own, const std::shared_ptr<void>& target, const ScanLayoutLook& look) {
    // The texts and the image may come from two different features, and either feature may be
    // absent.
    views.titleLabel.setStringValue(displayText(shown ? shown->title : ""));
    views.descLabel.setStringValue(displayText(shown ? shown->description : ""));
    UIUtil::setTextAttribute(views.titleLabel, UIInfo::nsMyUI("scan_view_title_font"), platform::TextAlignment::center);
    UIUtil::setTextAttribute(views.descLabel, UIInfo::nsMyUI("scan_view_description_font"),
                             platform::TextAlignment::center);
    views.imageView.setImage(platform::Image::named(own ? own->image : ""));
    views.rotationView.setAlphaValue(0);
    views.view.setWantsLayer(true);
    views.view.layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    views.scanBgView.setHidden(false);
    views.scanBgView.setWantsLayer(true);
    views.scanBgView.layer()->setBackgroundColor(platform::Color::clear());
    views.scanPath.setStringValue("");
    setBackButton(views.backBtn, views.backTitle, look.backToolTipKey);
    // Both cells are kept because the second brand recolours them below, after roundedButton has
    // given them the common colour.
    const auto scanCell = roundedButton(views.scanBtn, target);
    const auto viewCell = roundedButton(views.viewBtn, target);
    // This has to follow roundedButton, which turns on the layer that is painted here.
    if (look.yellowViewLayer) views.viewBtn.layer()->setBackgroundColor(platform::Color::yellowColor());
    if (!secondBrand()) return;
    // The gradient runs from right to left, with the middle stop at 0.8 of the way: on a backdrop
    // 500 points wide the middle colour sits 100 points from the left edge.
    auto backdrop = UIUtil::getLayer(views.scanBgView.bounds(), UIInfo::nsGradualColor("scan_bg_bg_gradual"),
                                     {0, 0.8, 1}, {1, 0}, {0, 0});
    backdrop->setMasksToBounds(true);
    backdrop->setCornerRadius(20.0);
    // This replaces the layer that was made clear above, so the clear backdrop remains only for
    // the other brand.
    views.scanBgView.setLayer(backdrop);
    viewCell->backgroundColor = UIInfo::nsColor("clean_main_btn_color_2");
    scanCell->backgroundColor = platform::Color::clear();
}

void setActionButton(platform::Button& button, const std::string& title, const std::shared_ptr<void>& target,
                     const std::string& font) {
    // The title and the brand's colour go onto the cell made here; the colour overrides the one
    // roundedButton has just set.
    const auto cell = roundedButton(button, target);
    cell->setAttributedTitle(UIUtil::getStringAttribute(title, UIInfo::nsMyUI(font), platform::TextAlignment::center));
    if (secondBrand()) cell->backgroundColor = UIInfo::nsColor("clean_main_btn_color_2");
}

void setYellowActionButton(platform::Button& button, const std::string& title, const std::shared_ptr<void>& target,
                           const std::string& font) {
    setActionButton(button, title, target, font);
    // The layer can be used unchecked because setActionButton has already asked for it through
    // roundedButton.
    button.layer()->setBackgroundColor(platform::Color::yellowColor());
}

void setPlate(platform::View& plate, const std::string& gradient, double radius, bool bordered) {
    plate.setWantsLayer(true);
    // A fresh gradient is made from the plate's present bounds and put in place of the view's
    // layer, so styling a plate again swaps gradients and does not stack them.
    auto layer = UIUtil::getLayer(plate.bounds(), UIInfo::nsGradualColor(gradient), {0, 1}, {0, 0}, {1, 0});
    layer->setMasksToBounds(true);
    layer->setCornerRadius(radius);
    if (bordered) {
        layer->setBorderWidth(1.0);
        layer->setBorderColor(platform::Color::black());
    }
    plate.setLayer(layer);
}

// Positions are counted down from the top edge, with y growing upwards. On a page 540 high the
// button spans 490 to 522 and the caption 494 to 518, so both are centred on 506; the caption
// starts 4 points right of the button's edge at 52.
BackButton addBackButton(platform::View& page) {
    const double top = page.bounds().height();
    BackButton back{std::make_shared<NewBackBtnView>(platform::Rect{20, top - 50, 32, 32}),
                    platform::TextField::label("")};
    back.caption->setFrame({56, top - 46, 160, 24});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{back.button, back.caption}) {
        // The space below is what stretches, which holds both views at their distance from the
        // top.
        view->autoresizingMask = platform::viewMinYMargin;
        page.addSubview(view);
    }
    return back;
}

void setBackButton(NewBackBtnView& button, platform::TextField& caption, const std::string& toolTipKey) {
    button.setWantsLayer(true);
    button.setImage(platform::Image::named("Back"));
    button.toolTip = displayText(toolTipKey);
    caption.setStringValue(displayText("Back"));
    UIUtil::setTextAttribute(caption, UIInfo::nsMyUI("main_back_font"), platform::TextAlignment::left);
    // The word beside the round button is clicked as the button is (a bare button lies over it): a
    // person takes the word "Back" for the way back, and a word that ignores the click reads as broken.
    const auto parent = caption.superview();
    // A caption that is not yet in a page gets its text and font but no click area, so the views
    // have to be added before this call.
    if (!parent) return;
    constexpr const char* overlay = "backCaptionClick";
    std::shared_ptr<platform::Button> hit;
    for (const auto& view : parent->subviews())
        if (view->identifier == overlay) hit = std::dynamic_pointer_cast<platform::Button>(view);
    // The identifier makes repeated calls reuse one overlay; without it each appearance or
    // language change would lay another button on top.
    if (!hit) {
        hit = platform::Button::make();
        hit->identifier = overlay;
        hit->setBordered(false);
        parent->addSubview(hit);
    }
    // The frame is copied again on every call, so the click area follows a caption that was moved
    // since the last one.
    hit->setFrame(caption.frame());
    hit->autoresizingMask = caption.autoresizingMask;
    // The click is forwarded when it happens, so an action given to the round button after this
    // call still runs. The weak pointer keeps the overlay from holding that button alive.
    hit->action = [weak = std::weak_ptr(button.sharedAs<NewBackBtnView>())](platform::Control&) {
        if (const auto back = weak.lock()) back->performClick();
    };
}

// The box and its label are both read from one rule over the same states, so they cannot
// contradict each other: with two categories on and one off, the box is mixed and the label offers
// "Select All".
void updateLeftSelectAll(platform::Button& box, platform::TextField& label, const std::vector<CategoryInfo>& categories) {
    std::vector<int64_t> states;
    states.reserve(categories.size());
    for (const auto& category : categories) states.push_back(category.state);
    const auto rule = SelectAllRule::over(states);
    box.setState(rule.boxState);
    label.setStringValue(rule.labelText());
    UIUtil::setTextAttribute(label, UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
}

// AppKit honours a box's border colour and width only for the custom type, so the three settings
// belong together. At a height of one point the border is all that is seen.
void setHorizontalLine(platform::Box& line, const platform::Color& color) {
    line.borderWidth = 1.0;
    line.borderColor = color;
    line.boxType = platform::Box::Type::custom;
    line.setFrameSize({line.bounds().width(), 1.0});
}

// The same with the sides exchanged: a box of 6 by 400 becomes 1 by 400.
void setVertacilLine(platform::Box& line, const platform::Color& color) {
    line.borderWidth = 1.0;
    line.borderColor = color;
    line.boxType = platform::Box::Type::custom;
    line.setFrameSize({1.0, line.bounds().height()});
}

void setSearchTitle(platform::SearchField& search) {
    search.placeholderString = displayText("Search");
    // Built from the plain placeholder set just before, so the two must stay in this order.
    search.placeholderAttributedString =
        UIUtil::getStringAttribute(search.placeholderString, UIInfo::nsMyUI("search_font"), platform::TextAlignment::left);
    search.textColor = UIInfo::nsColor("search_font");
    search.setWantsLayer(true);
    if (const auto layer = search.layer()) {
        layer->setMasksToBounds(true);
        layer->setCornerRadius(4.0);
        layer->setBorderWidth(1.0);
        layer->setBorderColor(UIInfo::nsColor("search_board_color"));
        // A clear fill lets the page's colour show inside the border.
        layer->setBackgroundColor(platform::Color::clear());
    }
}

// The tint goes on after the shared styling, so nothing set there can overrule it.
void setPopup(platform::PopUpButton& popUpButton) {
    PageStyling::setPopup(popUpButton);
    // The control itself in black, whatever the look: there is no Core Image false-colour filter
    // here, and a black content tint draws it the same way.
    popUpButton.setContentTintColor(platform::Color::black());
}

}  // namespace sweepora::AlternateStyling
