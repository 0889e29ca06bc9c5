/*
 * Shows a graph's figures as a header, a gradient bar and two legend entries, and offers separate
 * helpers for segmented bars. A subclass's redraw passes its figures to show, which makes the bar
 * and legend views on the first call, sizes and recolours them, keeps the figures and asks for a
 * repaint. draw then paints just the header from the kept figures, because the bar and legend are
 * subviews. The segmented-bar helpers do not use the kept figures: they work from the view's
 * bounds or the rectangles passed in.
 */
#include "App/Screens/Status/Popover/GraphView.h"

#include <algorithm>
#include <cmath>

#include "App/Model/SettingInfo.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/TextMeasurer.h"

namespace sweepora {

using platform::Rect;

namespace {

// Heights above the view's lower edge, with y growing upwards: the legend takes 15 to 25, the bar
// 42 to 52 and the header 66 to 86. They assume a view barHeight tall and do not follow its real
// height.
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
    // A view without a layer, or with one of another kind, fails this cast and gets a new gradient
    // layer. Direction and corner radius are applied only then; on later calls those arguments
    // have no effect.
    auto layer = std::dynamic_pointer_cast<platform::GradientLayer>(view.layer());
    if (!layer) {
        layer = UIUtil::getLayer(Rect{{0, 0}, view.frame().size}, {}, {0, 0.5, 1}, start, end);
        layer->setMasksToBounds(true);
        layer->setCornerRadius(cornerRadius);
        view.setLayer(layer);
    }
    layer->setColors(UIInfo::nsGradualColor(key));
    // The reference is good only while the view keeps this layer.
    return *layer;
}

platform::AttributedString legendText(const std::string& text, const platform::Font& font, const platform::Color& color,
                                      platform::TextAlignment alignment = platform::TextAlignment::left) {
    platform::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    // A text too long for its rectangle ends in an ellipsis instead of wrapping into the line
    // below.
    attributes.paragraphStyle = platform::ParagraphStyle{.alignment = alignment,
                                                         .lineBreakMode = platform::LineBreakMode::byTruncatingTail};
    return platform::AttributedString(text, attributes);
}

// Where legend entry `index`'s mark goes under a bar, entries `entryWidth` apart.
Rect legendMark(const Rect& barChartRect, int index, double entryWidth) {
    using C = GraphView::Constants;
    // Rounding down keeps the offset from the bar's left edge a whole number: seven entries on a
    // 300 point bar are about 42.86 apart, so entry 2 starts at 85, not 85.71.
    return {{barChartRect.minX() + std::floor(index * entryWidth), barChartRect.minY() - C::marginSize},
            {C::barChartLegendSquareSize, C::barChartLegendSquareSize}};
}

// The name beside a legend mark and the value below it, each as tall as it measures.
void drawLegendTexts(const platform::AttributedString& name, const platform::AttributedString& value, Rect nameRect) {
    // Texts go to the current context, which need not be the one the caller paints its shapes
    // into. The height passed in nameRect is ignored, so callers give 0.
    auto* current = platform::GraphicsContext::current();
    if (!current) return;
    nameRect.size.height = platform::TextMeasurer::size(name).height;
    current->drawText(name, nameRect);
    Rect valueRect = nameRect;
    valueRect.origin.y -= platform::TextMeasurer::size(value).height;
    current->drawText(value, valueRect);
}

}  // namespace

GraphView::GraphView(Rect frame) : View(frame) {}

void GraphView::drawRoundedRect(const Rect& rect, platform::GraphicsContext* context, double radius,
                                const platform::Color& borderColor, const platform::Color& fillColor) {
    if (!context) return;
    auto path = platform::BezierPath::roundedRect(rect, radius, radius);
    path.lineWidth = 1;
    context->fillPath(path, fillColor);
    // Stroked after the fill, because half of the line's width lies inside the path and the fill
    // would cover it.
    context->strokePath(path, borderColor);
}

Rect GraphView::barChartRectangle(double offset) const {
    using C = Constants;
    const auto size = bounds().size;
    // In an 800 by 400 view with an offset of 20 this gives x 386, y 220, width 374 and height
    // 120. The view must be wider than 426 points for the bar to have any width.
    return {{C::marginSize + C::barCategoryWidth, size.height - C::marginSize - C::barHeight - offset},
            {size.width - 2 * C::marginSize - C::barCategoryWidth, C::barHeight}};
}

Rect GraphView::barChartLegendRectangle(double offset) const {
    Rect rect = barChartRectangle(offset);
    // The bar at y 220 from an offset of 20 in a 400 point high view puts the legend at 220 - 160
    // = 60. An override of barChartRectangle moves the legend along with the bar.
    rect.origin.y -= rect.height() + Constants::marginSize;
    return rect;
}

void GraphView::drawCategoryInfo(platform::GraphicsContext* context, double offset, const platform::Image& image,
                                 const std::string& text) {
    using C = Constants;
    // Despite its name this is the picture's lower edge, and so the upper edge of the caption
    // drawn beneath it.
    const double top = bounds().height() - C::barCategoryImageHeight - offset;
    if (context) context->drawImage(image, {{C::marginSize, top}, {C::barCategoryImageWidth, C::barCategoryImageHeight}});
    if (auto* current = platform::GraphicsContext::current())
        current->drawText(legendText(text, FontExtension::barChartLegendSizeTextFont(), UIInfo::nsColor("dashboard_graphic_font"),
                                     platform::TextAlignment::center),
                          {{C::marginSize, top - C::barCategoryTextHeight}, {C::barCategoryImageWidth, C::barCategoryTextHeight}});
}

void GraphView::drawClipRect(platform::GraphicsContext* context, const Rect& barChartRect, Rect& clipRect,
                             double percent, const Colors& colors) {
    // percent is a fraction, not a figure out of 100: 0.25 of a 374 point bar gives 93 points.
    // Each segment loses its part of a point, so three thirds cover 372 of the 374.
    clipRect.size.width = std::floor(barChartRect.width() * percent);
    if (context) {
        // Clips only ever narrow, so without save and restore the next segment would be cut to its
        // overlap with this one.
        context->save();
        context->clip(clipRect);
        // The whole bar is drawn through the clip, which rounds the bar's outer corners but leaves
        // the joins between segments straight.
        drawRoundedRect(barChartRect, context, Constants::barChartCornerRadius, colors.strokeColor, colors.fillColor);
        context->restore();
    }
    // Moves on even without a context, so the caller can pass the same rectangle for the next
    // segment. The caller sets its y, its height and the first x.
    clipRect.origin.x += clipRect.width();
}

void GraphView::drawLegendInfo(platform::GraphicsContext* context, const Rect& barChartRect, int index,
                               const std::string& name, const std::string& text, int legendCount,
                               const Colors& colors) {
    using C = Constants;
    // legendCount must be at least 1. Two entries on a 374 point bar get 187 points each; the text
    // starts 13 points from the mark's left edge and is 169 wide, which leaves 5 points before the
    // next mark.
    const double entryWidth = barChartRect.width() / legendCount;
    const Rect mark = legendMark(barChartRect, index, entryWidth);
    if (context) {
        const auto square = platform::BezierPath::rect(mark);
        context->fillPath(square, colors.fillColor);
        context->strokePath(square, colors.strokeColor);
    }
    const auto ink = UIInfo::nsColor("dashboard_graphic_font");
    drawLegendTexts(legendText(name, FontExtension::barChartLegendNameFont(), ink),
                    legendText(text, FontExtension::barChartLegendSizeTextFont(), ink),
                    {{mark.maxX() + C::legendTextMargin, mark.minY()},
                     {entryWidth - C::barChartLegendSquareSize - 2 * C::legendTextMargin, 0}});
}

void GraphView::drawGradLegendInfo(platform::GraphicsContext*, const Rect& barChartRect, int index,
                                   const std::string& name, const std::string& text, int legendCount, const Colors&,
                                   const std::string& availColor) {
    using C = Constants;
    const double entryWidth = barChartRect.width() / legendCount;
    const Rect mark = legendMark(barChartRect, index, entryWidth);
    auto swatch = View::make(mark);
    swatch->setWantsLayer(true);
    auto layer = UIUtil::getLayer(Rect{{0, 0}, mark.size}, UIInfo::nsGradualColor(availColor), {0, 0.5, 1}, {0, 0}, {1, 0});
    const double grey = 168.0 / 255;
    layer->setBackgroundColor(platform::Color::rgba(grey, grey, grey));
    layer->setMasksToBounds(true);
    layer->setCornerRadius(2);
    swatch->setLayer(layer);
    // As a subview, the swatch stays until it is removed, and show hides or reveals it together
    // with the bar.
    addSubview(swatch);
    const auto font = platform::Font::named("HelveticaNeue", 12).value_or(platform::Font::systemFont(12));
    drawLegendTexts(legendText(name, font, UIInfo::nsColor("dashboard_graphic_font-2")),
                    legendText(text, font, UIInfo::nsColor("dashboard_graphic_font")),
                    {{mark.maxX() + C::legendTextMargin + 5, mark.minY() - 4},
                     {entryWidth - C::barChartLegendSquareSize - 2 * C::legendTextMargin, 0}});
}

void GraphView::makeViews() {
    // The track is added before the used part, which therefore lies on top of it. The used part
    // has no width until show sets one.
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
    // Measured with the same font key that is applied to the caption below; if the two differed,
    // the caption could be cut off or leave a gap before the value.
    const double width = UIUtil::getTextWidth("dashboard_graphic_info_title_font", legend.caption) + 5;
    entry.caption->setFrame({{rect.minX() + 15, rect.minY()}, {width, 15}});
    entry.caption->setStringValue(legend.caption);
    UIUtil::setTextAttribute(*entry.caption, UIInfo::nsMyUI("dashboard_graphic_info_title_font"),
                             platform::TextAlignment::left);
    // A caption measuring 30 points gets a width of 35, so its value starts 50 points right of the
    // swatch's left edge. The first entry stays clear of the second swatch, at x 257, while its
    // caption measures at most 105 points.
    entry.value->setFrame({{rect.minX() + 15 + width, rect.minY()}, {80, 15}});
    entry.value->setStringValue(legend.value);
    UIUtil::setTextAttribute(*entry.value, UIInfo::nsMyUI("dashboard_graphic_info_desc_font"),
                             platform::TextAlignment::left);
}

void GraphView::show(Figures figures) {
    if (!track_) makeViews();
    // A share above 1 (a battery telling more charge than its full charge) would run the bar past
    // its track and over the legend's edge.
    const double ratio = std::clamp(figures.ratio, 0.0, 1.0);
    // Covers every subview, including ones a subclass adds. Hidden views keep their last figures
    // until a later call with a bar refreshes them.
    for (const auto& view : subviews()) view->setHidden(!figures.bar);
    if (figures.bar) {
        // Half of the 346 point track is 173. The size is set before gradientOn, which takes a new
        // layer's size from the view's frame.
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
    // The figures are moved from here, so nothing after this line may read them. The kept ratio is
    // the one passed in, not the clamped one.
    shown_ = std::move(figures);
    setNeedsDisplay();
}

void GraphView::draw(const Rect&) {
    auto* context = platform::GraphicsContext::current();
    // Nothing is painted before the first call to show.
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
