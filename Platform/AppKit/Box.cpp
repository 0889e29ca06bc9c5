/*
 * Fills a box and strokes its frame, or paints a single line when the box is a separator.
 */
#include "Platform/AppKit/Box.h"

#include "Platform/AppKit/GraphicsContext.h"

namespace platform {

void Box::draw(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context || isTransparent) return;
    const Rect b = bounds();
    if (boxType == Type::separator) {
        const bool horizontal = b.width() >= b.height();
        // The longer side sets the direction, and a square counts as horizontal: 200 by 5 gives a
        // line at y 2, one unit high.
        context->fillRect(horizontal ? Rect{b.minX(), b.midY() - 0.5, b.width(), 1} : Rect{b.midX() - 0.5, b.minY(), 1, b.height()},
                          borderColor);
        return;
    }
    const BezierPath shape = BezierPath::roundedRect(b.insetBy(borderWidth / 2, borderWidth / 2), cornerRadius, cornerRadius);
    context->fillPath(shape, fillColor);
    if (borderWidth > 0) {
        BezierPath outline = shape;
        outline.lineWidth = borderWidth;
        context->strokePath(outline, borderColor);
    }
}

}  // namespace platform
