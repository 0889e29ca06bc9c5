/*
 * Computes overlaps, unions and insets of rectangles from their edges, so intersections and unions
 * come out with non-negative sizes.
 */
#include "Platform/AppKit/Geometry.h"

namespace platform {

Rect Rect::intersection(const Rect& r) const {
    const double x0 = std::max(minX(), r.minX());
    const double y0 = std::max(minY(), r.minY());
    const double x1 = std::min(maxX(), r.maxX());
    const double y1 = std::min(maxY(), r.maxY());
    // Rectangles that only touch do not overlap: x from 0 to 10 and from 10 to 20 gives x0 = x1 =
    // 10, hence the zero rectangle.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::unionWith(const Rect& r) const {
    // Without this an empty rectangle at the origin would stretch the union to reach it.
    if (isEmpty()) return r.standardized();
    if (r.isEmpty()) return standardized();
    const double x0 = std::min(minX(), r.minX());
    const double y0 = std::min(minY(), r.minY());
    return {x0, y0, std::max(maxX(), r.maxX()) - x0, std::max(maxY(), r.maxY()) - y0};
}

Rect insetRect(const Rect& r, const EdgeInsets& insets) {
    return {r.origin.x + insets.left, r.origin.y + insets.bottom, r.size.width - insets.left - insets.right,
            r.size.height - insets.top - insets.bottom};
}

}  // namespace platform
