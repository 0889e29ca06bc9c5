#pragma once
#include <optional>
#include <vector>

#include "Platform/AppKit/Geometry.h"

namespace platform {

enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };

// A path of lines and cubic curves, in the coordinates of whoever draws it. Arcs and ovals are
// stored as cubic curves, so the renderer only knows four kinds of element.
class BezierPath {
public:
    enum class ElementType { moveTo, lineTo, curveTo, closePath };
    struct Element {
        ElementType type;
        Point points[3];  // lineTo/moveTo use [0]; curveTo: control 1, control 2, end point
        friend bool operator==(const Element&, const Element&) = default;
    };

    static BezierPath rect(const Rect& r);
    static BezierPath oval(const Rect& r);
    static BezierPath roundedRect(const Rect& r, double xRadius, double yRadius);

    // Room for `elements` without growing, for a path built point by point every frame.
    void reserve(std::size_t elements) { elements_.reserve(elements); }
    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point end, Point control1, Point control2);
    void closePath();
    void appendRect(const Rect& r);
    void appendOval(const Rect& r);
    void appendRoundedRect(const Rect& r, double xRadius, double yRadius);
    // Angles in degrees, counter-clockwise from the positive x axis with y up; `clockwise` sweeps
    // from `startAngle` towards decreasing angles until `endAngle`. Joins the current point with a line.
    void appendArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);

    const std::vector<Element>& elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }
    std::optional<Point> currentPoint() const;
    // Bounds of all points, control points included.
    Rect controlPointBounds() const;
    BezierPath translated(double dx, double dy) const;
    // Where filling `before` and `after` can differ, when `after` is `before` with points moved (the
    // same elements): rectangles (each may be a line) that hold the moved segments' old and new
    // points, neighbouring segments sharing one, leaving out segments that only slide along their
    // own line; empty when nothing moved. None when the elements differ.
    static std::optional<std::vector<Rect>> fillChange(const BezierPath& before, const BezierPath& after);

    double lineWidth = 1;
    LineCap lineCap = LineCap::butt;
    LineJoin lineJoin = LineJoin::miter;

    friend bool operator==(const BezierPath&, const BezierPath&) = default;

private:
    std::vector<Element> elements_;
};

// Sweep of an arc in degrees, from 0 up to 360, as appendArc draws it.
double arcSweep(double startAngle, double endAngle, bool clockwise);

}  // namespace platform
