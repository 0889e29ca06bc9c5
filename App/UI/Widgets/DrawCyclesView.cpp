/*
 * Builds rings and arcs as shape layers instead of painting them. Apart from the gradient ring,
 * the methods work out a radius and two angles, arc() turns these into a layer centred in the
 * given rectangle, and that layer either replaces the view's own or is stacked on it. Order
 * matters: a stacked ring lasts until a later call replaces the layer it sits on.
 */
#include "App/UI/Widgets/DrawCyclesView.h"

#include <numbers>

#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/ShapeLayer.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

using platform::Color;
using platform::Rect;
using platform::ShapeLayer;

namespace {

constexpr double pi = std::numbers::pi;

// The rings' end angles are the number pi and its multiples taken as degrees: a clockwise sweep
// from 0 to pi degrees covers all but a sliver that the round caps close.
std::shared_ptr<ShapeLayer> arc(const Rect& rect, double radius, double startAngle, double endAngle,
                                const Color& stroke, std::optional<Color> fill, double lineWidth) {
    // With the end at pi the sweep is about 356.9 degrees. At radius 100 that leaves a gap of some
    // 5.5 units, which the two round caps, each reaching half of `lineWidth`, close once the line
    // is that wide.
    auto layer = ShapeLayer::make();
    platform::BezierPath path;
    path.appendArc({rect.midX(), rect.midY()}, radius, startAngle, endAngle, true);
    layer->setPath(path);
    layer->setFillColor(fill.value_or(Color::clear()));
    layer->setStrokeColor(stroke);
    layer->setLineWidth(lineWidth);
    layer->setLineCap(platform::LineCap::round);
    return layer;
}

std::optional<Color> fillIf(std::optional<bool> fill, const Color& color) {
    return fill.value_or(false) ? std::optional(color) : std::nullopt;
}

// The first ring on a view without a layer becomes that layer; later ones go in as its sublayers.
void stack(platform::View& view, const std::shared_ptr<ShapeLayer>& layer) {
    if (view.layer()) view.layer()->addSublayer(layer);
    else view.setLayer(layer);
}

}  // namespace

void DrawCyclesView::drawGradientCycle(const Rect& rect, const std::vector<Color>& color, double lineWidth,
                                       double /*radius*/, std::optional<bool> /*isTop*/) {
    auto gradient = platform::GradientLayer::make();
    gradient->setFrame(rect);
    gradient->setStartPoint({0, 1});
    gradient->setEndPoint({0, 0});
    setLayer(gradient);
    gradient->setColors(color);

    auto ring = ShapeLayer::make();
    // A stroke straddles its path, so the oval moves in by half the width: a width of 10 in 100 by
    // 100 bounds gives a 90 by 90 oval from (5, 5), and the stroke ends at the edge. Only opacity
    // counts in a mask, so the gray never shows.
    const Rect b = bounds();
    const double inset = lineWidth / 2;
    ring->setPath(platform::BezierPath::oval(
        {{b.origin.x + inset, b.origin.y + inset}, {b.size.width - lineWidth, b.size.height - lineWidth}}));
    ring->setStrokeColor(Color::gray());
    ring->setFillColor(Color::clear());
    ring->setLineWidth(lineWidth);
    gradient->setMask(ring);
}

void DrawCyclesView::draw(const Rect& rect, const Color& color, double lineWidth, std::optional<bool> drawfillColor) {
    setLayer(arc(rect, rect.width() / 3, 0, pi, color, fillIf(drawfillColor, color), lineWidth));
}

void DrawCyclesView::drawLabel(const Rect& rect, const Color& color, double lineWidth,
                               std::optional<bool> drawfillColor, const platform::AttributedString& title) {
    const double radius = rect.width() / 3;
    // As wide as the ring's diameter; the field runs from 18 below the middle to 12 above it.
    auto label = platform::TextField::make({{rect.midX() - radius, rect.midY() - 18}, {2 * radius, 30}});
    label->setWantsLayer(true);
    label->isBordered = false;
    label->isBezeled = false;
    label->isEditable = false;
    label->backgroundColor = Color::clear();
    label->setAttributedStringValue(title);
    addSubview(label);
    setLayer(arc(rect, radius, 0, pi, color, fillIf(drawfillColor, color), lineWidth));
}

void DrawCyclesView::newDraw(const Rect& rect, const Color& color, double lineWidth, bool drawfill,
                             std::optional<Color> drawfillColor) {
    stack(*this, arc(rect, rect.width() / 3, 0, pi * 0.5, color, drawfill ? drawfillColor : std::nullopt, lineWidth));
}

void DrawCyclesView::drawPercent(const Rect& rect, const Color& color, double lineWidth, bool drawfill,
                                 std::optional<Color> drawfillColor, float /*percent*/, double startAngle,
                                 double endAngle) {
    // A share has to come in as angles: 90 to 0 is the quarter from 12 to 3 o'clock.
    stack(*this, arc(rect, rect.width() / 3, startAngle, endAngle, color, drawfill ? drawfillColor : std::nullopt,
                     lineWidth));
}

void DrawCyclesView::origianDraw(const Rect& rect, const Color& color, double lineWidth, double raidus,
                                 std::optional<bool> drawfillColor) {
    setLayer(arc(rect, raidus, 0, pi, color, fillIf(drawfillColor, color), lineWidth));
}

void CyclesView::draw(const Rect& rect, const Color& color, double lineWidth, std::optional<bool> drawfillColor) {
    if (!layer()) return;
    // At this radius half of the line's width falls outside `rect`.
    layer()->addSublayer(arc(rect, rect.width() / 2, 0, 2 * pi, color, fillIf(drawfillColor, color), lineWidth));
}

}  // namespace sweepora
