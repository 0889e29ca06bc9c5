/*
 * Defines the value types for positions, sizes, rectangles and insets. A rectangle may have a
 * negative size, and it is stored as given; the edge accessors sort the two ends, and the tests
 * and combinations build on those accessors. Operations return new values and leave their operands
 * alone.
 */
#pragma once
#include <algorithm>

namespace platform {

// Points in AppKit's coordinates: origin bottom left, y up, unless a view says it is flipped.
struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(Point o, Size s) : origin(o), size(s) {}
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}

    // With origin.x 10 and width -4, minX() is 6 and maxX() is 10.
    double minX() const { return std::min(origin.x, origin.x + size.width); }
    double maxX() const { return std::max(origin.x, origin.x + size.width); }
    double minY() const { return std::min(origin.y, origin.y + size.height); }
    double maxY() const { return std::max(origin.y, origin.y + size.height); }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    // The absolute value, unlike size.width, which keeps its sign.
    double width() const { return size.width < 0 ? -size.width : size.width; }
    double height() const { return size.height < 0 ? -size.height : size.height; }
    // Looks at the signed size, so a rectangle with a negative width is empty although its width()
    // is positive.
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

    // Half-open like AppKit's mouse-in-rect for unflipped views: min edges inside, max edges outside.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    // Shared edges count as inside here, unlike the max edges in the point test, so a non-empty
    // rectangle with positive sizes contains itself. An empty one is never contained.
    bool contains(const Rect& r) const {
        return !r.isEmpty() && r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY() && r.maxY() <= maxY();
    }
    bool intersects(const Rect& r) const { return !intersection(r).isEmpty(); }
    Rect intersection(const Rect& r) const;
    Rect unionWith(const Rect& r) const;
    // Does not clamp: a width of 10 inset by 6 becomes -2, which isEmpty() reports as empty.
    // Negative arguments grow the rectangle.
    Rect insetBy(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy}; }
    Rect offsetBy(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }
    Rect standardized() const { return {minX(), minY(), width(), height()}; }

    // Compares the stored fields, so a rectangle with a negative size differs from its
    // standardized() form though both cover the same area.
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

// Insets an unflipped rectangle: `bottom` raises the lower edge, `top` lowers the upper one.
Rect insetRect(const Rect& r, const EdgeInsets& insets);

}  // namespace platform
