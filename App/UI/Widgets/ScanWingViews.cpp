/*
 * Paints a wing by clipping to its outline and filling the outline's bounds with a two-colour
 * gradient. Only the left outline is written out in points; the right one is computed from it
 * element by element, so a change to the left shape changes both. Outlines are built anew at each
 * draw.
 */
#include "App/UI/Widgets/ScanWingViews.h"

#include "Platform/AppKit/GraphicsContext.h"

namespace sweepora {

namespace {

using platform::BezierPath;
using platform::Point;

BezierPath leftWing() {
    BezierPath path;
    // The outer edge, from the right end to the left one.
    path.moveTo({137, 0.02});
    path.lineTo({137.12, 0.02});
    // curveTo takes the end point first and the two control points after it.
    path.curveTo({86.73, 8.91}, {119.91, -0.28}, {102.8, 2.74});
    path.lineTo({84.7, 9.71});
    path.curveTo({41.44, 37.8}, {68.61, 16.21}, {53.93, 25.75});
    path.lineTo({41.5, 37.75});
    path.curveTo({11.73, 80.26}, {28.94, 49.87}, {18.83, 64.31});
    path.lineTo({10.85, 82.28});
    path.curveTo({0, 133.31}, {3.99, 98.44}, {0.31, 115.76});
    path.lineTo({0, 133.52});
    // The rounded upper end.
    path.curveTo({3.44, 137.08}, {-0.03, 135.45}, {1.51, 137.05});
    path.curveTo({7, 133.64}, {5.37, 137.11}, {6.97, 135.57});
    path.curveTo({7, 133.52}, {7, 133.64}, {7, 133.56});
    // The inner edge, back to the start.
    path.lineTo({7, 133.57});
    path.curveTo({15.65, 84.5}, {6.71, 116.81}, {9.65, 100.15});
    path.lineTo({16.42, 82.55});
    path.curveTo({43.78, 40.42}, {22.75, 66.88}, {32.04, 52.58});
    path.lineTo({43.75, 40.46});
    path.curveTo({85.17, 11.45}, {55.57, 28.22}, {69.63, 18.37});
    path.lineTo({87.15, 10.59});
    path.curveTo({136.87, 0.02}, {102.89, 3.91}, {119.77, 0.32});
    path.lineTo({137, 0.02});
    path.closePath();
    return path;
}

// The half turn about (68.5, 137).
Point turned(Point p) { return {137 - p.x, 274 - p.y}; }

}  // namespace

void ScanWingView::draw(const platform::Rect& dirtyRect) {
    View::draw(dirtyRect);
    auto* context = platform::GraphicsContext::current();
    if (!context) return;
    const BezierPath band = outline();
    // These bounds include the curves' control points: for the left wing x runs from -0.03 to
    // 137.12 and y from -0.28 to 137.11.
    const platform::Rect area = band.controlPointBounds();
    // An empty outline has nothing to fill, and the mapping below would divide by zero.
    if (area.size.width <= 0 || area.size.height <= 0) return;
    // The gradient's line in the unit square of the band's bounds; past its ends the fill keeps the
    // end colours, so the whole band is painted.
    const auto unit = [&](Point p) {
        // The left wing's start (0, 68.54) becomes about (0, 0.5) and its end (137, 68.54) about
        // (1, 0.5).
        return Point{(p.x - area.origin.x) / area.size.width, (p.y - area.origin.y) / area.size.height};
    };
    // Without the save and restore the clip would stay on the context for whatever is drawn next.
    context->save();
    context->clip(band);
    context->fillGradient(area, {{0, gradientColor}, {1, gradientColor2}}, unit(gradientStart()), unit(gradientEnd()));
    context->restore();
}

BezierPath LeftScanView::outline() const { return leftWing(); }

BezierPath RightScanView::outline() const {
    const BezierPath left = leftWing();
    BezierPath path;
    // The start (137, 0.02) lands on (0, 273.98), and (0, 133.52) beside the rounded end on (137,
    // 140.48).
    for (const auto& element : left.elements()) {
        const auto& p = element.points;
        switch (element.type) {
            case BezierPath::ElementType::moveTo: path.moveTo(turned(p[0])); break;
            case BezierPath::ElementType::lineTo: path.lineTo(turned(p[0])); break;
            // An element stores its end point last while curveTo wants it first, hence the order
            // 2, 0, 1.
            case BezierPath::ElementType::curveTo: path.curveTo(turned(p[2]), turned(p[0]), turned(p[1])); break;
            case BezierPath::ElementType::closePath: path.closePath(); break;
        }
    }
    return path;
}

}  // namespace sweepora
