#include "App/Screens/Status/Popover/GraphView.h"

#include <algorithm>

#include "App/Model/SettingInfo.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

using platform::Rect;

namespace {

constexpr double barY = GraphView::Constants::barHeight - 78;     // 42
constexpr double legendY = GraphView::Constants::barHeight - 105;  // 15
constexpr double headerY = GraphView::Constants::barHeight - 54;   // 66

std::shared_ptr<platform::TextField> legendLabel() {
    auto field = platform::TextField::label("");
    field->setWantsLayer(true);
    field->backgroundColor = platform::Color::clear();
    return field;
}

// The view's gradient layer in the theme's current colours of `key`: made on first use, then
// only given new colours.
platform::GradientLayer& gradientOn(platform::View& view, const std::string& key, platform::Point start,
                                    platform::Point end, double cornerRadius) {
    auto layer = std::dynamic_pointer_cast<platform::GradientLayer>(view.layer());
    if (!layer) {
        layer = UIUtil::getLayer(Rect{{0, 0}, view.frame().size}, {}, {0, 0.5, 1}, start, end);
        layer->setMasksToBounds(true);
        layer->setCornerRadius(cornerRadius);
        view.setLayer(layer);
    }
    layer->setColors(UIInfo::nsGradualColor(key));
    return *layer;
}

}  // namespace

GraphView::GraphView(Rect frame) : View(frame) {}

void GraphView::makeViews() {
    track_ = View::make({{Constants::initX, barY}, {Constants::barCategoryWidth, 10}});
    used_ = View::make({{Constants::initX, barY}, {0, 10}});
    addSubview(track_);
    addSubview(used_);
    for (auto& entry : legends_) {
        entry.swatch = View::make();
        entry.caption = legendLabel();
        entry.value = legendLabel();
        addSubview(entry.swatch);
        addSubview(entry.caption);
        addSubview(entry.value);
    }
}

std::string GraphView::label(const std::string& key) {
    return SwitchLanguageService::getLocalString(SettingInfo::valueOf(key));
}

void GraphView::setText(LegendViews& entry, const std::string& gradientKey, const Legend& legend, const Rect& rect) {
    entry.swatch->setFrame(rect);
    gradientOn(*entry.swatch, gradientKey, {0, 1}, {0, 0}, 6);
    const double width = UIUtil::getTextWidth("dashboard_graphic_info_title_font", legend.caption) + 5;
    entry.caption->setFrame({{rect.minX() + 15, rect.minY()}, {width, 15}});
    entry.caption->setStringValue(legend.caption);
    UIUtil::setTextAttribute(*entry.caption, UIInfo::nsMyUI("dashboard_graphic_info_title_font"),
                             platform::TextAlignment::left);
    entry.value->setFrame({{rect.minX() + 15 + width, rect.minY()}, {80, 15}});
    entry.value->setStringValue(legend.value);
    UIUtil::setTextAttribute(*entry.value, UIInfo::nsMyUI("dashboard_graphic_info_desc_font"),
                             platform::TextAlignment::left);
}

void GraphView::show(Figures figures) {
    if (!track_) makeViews();
    const double ratio = std::clamp(figures.ratio, 0.0, 1.0);
    for (const auto& view : subviews()) view->setHidden(!figures.bar);
    if (figures.bar) {
        used_->setFrameSize({Constants::barCategoryWidth * ratio, 10});
        gradientOn(*track_, figures.trackKey, {0, 0}, {1, 0}, 5);
        auto& used = gradientOn(*used_, figures.usedKey, {0, 0}, {1, 0}, 5);
        used.setShadowColor(UIInfo::nsColor("maintanence_battery_battery_percentView_shadow_color2"));
        used.setShadowRadius(4);
        used.setShadowOffset({0, 0});
        used.setShadowOpacity(1);
        setText(legends_[0], figures.usedKey, figures.used, {{Constants::initX, legendY}, {10, 10}});
        setText(legends_[1], figures.trackKey, figures.track, {{Constants::initX + 235 - 30, legendY}, {10, 10}});
    }
    shown_ = std::move(figures);
    setNeedsDisplay();
}

void GraphView::draw(const Rect&) {
    auto* context = platform::GraphicsContext::current();
    if (!context || !shown_) return;
    // Title and value on one line, so that they share a baseline whatever fonts their scripts take.
    auto header = UIUtil::getStringAttribute(shown_->title, UIInfo::nsMyUI("dashboard_graphic_title_font"),
                                             platform::TextAlignment::left);
    header.append(UIUtil::getStringAttribute(shown_->text, UIInfo::nsMyUI("dashboard_graphic_title_font1"),
                                             platform::TextAlignment::left));
    // Drawn as wide as the view: whatever the view cannot hold is cut at its edge in any case.
    context->drawText(header, {{Constants::initX, headerY}, {bounds().width() - Constants::initX, Constants::titleHeight}});
}

}  // namespace sweepora
