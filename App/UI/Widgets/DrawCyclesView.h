#pragma once
#include <optional>
#include <vector>

#include "Platform/AppKit/AttributedString.h"
#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

// Rings and arcs made of layers, built once per call and centred in `rect`. Angles are degrees,
// counter-clockwise from 3 o'clock; every arc is drawn clockwise from its start to its end angle.
class DrawCyclesView : public platform::View {
public:
    using View::View;
    using View::draw;

    // The view's layer becomes a gradient (top to bottom) seen only through a ring of thickness
    // `lineWidth` inscribed in the bounds; `radius` and `isTop` do not change the drawing.
    void drawGradientCycle(const platform::Rect& rect, const std::vector<platform::Color>& color, double lineWidth,
                           double radius, std::optional<bool> isTop = true);
    // The view's layer becomes a ring of radius width / 3 (filled with `color` when asked).
    void draw(const platform::Rect& rect, const platform::Color& color, double lineWidth,
              std::optional<bool> drawfillColor = false);
    // Adds a label field in the ring's middle, then draws the ring as draw() does.
    void drawLabel(const platform::Rect& rect, const platform::Color& color, double lineWidth,
                   std::optional<bool> drawfillColor, const platform::AttributedString& title);
    // Stacks a ring on the view's layer.
    void newDraw(const platform::Rect& rect, const platform::Color& color, double lineWidth, bool drawfill,
                 std::optional<platform::Color> drawfillColor);
    // Stacks an arc from `startAngle` clockwise to `endAngle`; `percent` does not change the drawing.
    void drawPercent(const platform::Rect& rect, const platform::Color& color, double lineWidth, bool drawfill,
                     std::optional<platform::Color> drawfillColor, float percent, double startAngle,
                     double endAngle);
    // The view's layer becomes a ring of radius `raidus`.
    void origianDraw(const platform::Rect& rect = {}, const platform::Color& color = platform::Color::white(),
                     double lineWidth = 0, double raidus = 0, std::optional<bool> drawfillColor = false);
};

// One more ring, of radius width / 2, stacked on the view's layer when it has one.
class CyclesView : public platform::View {
public:
    using View::View;
    using View::draw;
    void draw(const platform::Rect& rect, const platform::Color& color, double lineWidth,
              std::optional<bool> drawfillColor = false);
};

}  // namespace sweepora
