#include "Platform/AppKit/BezierPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace platform {

namespace {
constexpr double kappa = 0.5522847498307936;  // control distance of a quarter circle
double radians(double degrees) { return degrees * std::numbers::pi / 180; }
}  // namespace

double arcSweep(double startAngle, double endAngle, bool clockwise) {
    double sweep = std::fmod(clockwise ? startAngle - endAngle : endAngle - startAngle, 360.0);
    if (sweep < 0) sweep += 360;
    return sweep;
}

BezierPath BezierPath::rect(const Rect& r) {
    BezierPath p;
    p.appendRect(r);
    return p;
}

BezierPath BezierPath::oval(const Rect& r) {
    BezierPath p;
    p.appendOval(r);
    return p;
}

BezierPath BezierPath::roundedRect(const Rect& r, double xRadius, double yRadius) {
    BezierPath p;
    p.appendRoundedRect(r, xRadius, yRadius);
    return p;
}

void BezierPath::moveTo(Point p) { elements_.push_back({ElementType::moveTo, {p, {}, {}}}); }

void BezierPath::lineTo(Point p) {
    if (!currentPoint()) return moveTo(p);
    elements_.push_back({ElementType::lineTo, {p, {}, {}}});
}

void BezierPath::curveTo(Point end, Point control1, Point control2) {
    if (!currentPoint()) moveTo(control1);
    elements_.push_back({ElementType::curveTo, {control1, control2, end}});
}

void BezierPath::closePath() {
    if (!elements_.empty()) elements_.push_back({ElementType::closePath, {}});
}

// From the last element back: paths are built point by point, each asking for the current one.
std::optional<Point> BezierPath::currentPoint() const {
    if (elements_.empty()) return std::nullopt;
    const Element& last = elements_.back();
    switch (last.type) {
        case ElementType::moveTo:
        case ElementType::lineTo: return last.points[0];
        case ElementType::curveTo: return last.points[2];
        case ElementType::closePath: break;
    }
    // A closed subpath ends where it started.
    const auto start = std::find_if(elements_.rbegin(), elements_.rend(),
                                    [](const Element& e) { return e.type == ElementType::moveTo; });
    if (start == elements_.rend()) return std::nullopt;
    return start->points[0];
}

void BezierPath::appendRect(const Rect& r) {
    moveTo({r.minX(), r.minY()});
    lineTo({r.maxX(), r.minY()});
    lineTo({r.maxX(), r.maxY()});
    lineTo({r.minX(), r.maxY()});
    closePath();
}

void BezierPath::appendOval(const Rect& r) { appendRoundedRect(r, r.width() / 2, r.height() / 2); }

void BezierPath::appendRoundedRect(const Rect& r, double xr, double yr) {
    xr = std::clamp(xr, 0.0, r.width() / 2);
    yr = std::clamp(yr, 0.0, r.height() / 2);
    if (xr == 0 || yr == 0) return appendRect(r);
    const double x0 = r.minX(), x1 = r.maxX(), y0 = r.minY(), y1 = r.maxY();
    const double kx = xr * kappa, ky = yr * kappa;
    moveTo({x1 - xr, y0});
    curveTo({x1, y0 + yr}, {x1 - xr + kx, y0}, {x1, y0 + yr - ky});
    lineTo({x1, y1 - yr});
    curveTo({x1 - xr, y1}, {x1, y1 - yr + ky}, {x1 - xr + kx, y1});
    lineTo({x0 + xr, y1});
    curveTo({x0, y1 - yr}, {x0 + xr - kx, y1}, {x0, y1 - yr + ky});
    lineTo({x0, y0 + yr});
    curveTo({x0 + xr, y0}, {x0, y0 + yr - ky}, {x0 + xr - kx, y0});
    closePath();
}

void BezierPath::appendArc(Point c, double radius, double startAngle, double endAngle, bool clockwise) {
    auto at = [&](double degrees) {
        return Point{c.x + radius * std::cos(radians(degrees)), c.y + radius * std::sin(radians(degrees))};
    };
    const Point start = at(startAngle);
    if (currentPoint())
        lineTo(start);
    else
        moveTo(start);
    const double sweep = arcSweep(startAngle, endAngle, clockwise);
    const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / 90)));
    const double step = (clockwise ? -sweep : sweep) / pieces;
    for (int i = 0; i < pieces; ++i) {
        const double a0 = startAngle + step * i;
        const double a1 = a0 + step;
        const double k = 4.0 / 3 * std::tan(radians(step) / 4) * radius;
        const Point p0 = at(a0), p1 = at(a1);
        const Point c1{p0.x - k * std::sin(radians(a0)), p0.y + k * std::cos(radians(a0))};
        const Point c2{p1.x + k * std::sin(radians(a1)), p1.y - k * std::cos(radians(a1))};
        if (sweep > 0) curveTo(p1, c1, c2);
    }
}

namespace {

// The segments a fill traces, one at a time, open subpaths closed as a fill closes them: where each
// starts, its control points and where it ends.
class FillSegments {
public:
    explicit FillSegments(const std::vector<BezierPath::Element>& elements) : elements_(elements) {}
    // The next segment's points (2, or 4 for a curve); false after the last.
    bool next(std::array<Point, 4>& points, int& count) {
        using Type = BezierPath::ElementType;
        while (at_ <= elements_.size()) {
            if (at_ == elements_.size()) {
                ++at_;
                if (closable()) return closing(points, count);
                return false;
            }
            const auto& e = elements_[at_++];
            switch (e.type) {
                case Type::moveTo:
                    if (closable()) {
                        --at_;  // the move starts the next subpath once this one is closed
                        return closing(points, count);
                    }
                    start_ = current_ = e.points[0];
                    open_ = false;
                    break;
                case Type::lineTo:
                case Type::curveTo: {
                    const bool curve = e.type == Type::curveTo;
                    const Point end = curve ? e.points[2] : e.points[0];
                    if (!current_) start_ = current_ = end;
                    points[0] = *current_;
                    count = curve ? 4 : 2;
                    for (int i = 1; i < count; ++i) points[i] = e.points[i - 1];
                    current_ = end;
                    open_ = true;
                    return true;
                }
                case Type::closePath:
                    if (closable()) return closing(points, count);
                    break;
            }
        }
        return false;
    }

private:
    bool closable() const { return open_ && start_ && current_; }
    bool closing(std::array<Point, 4>& points, int& count) {
        points[0] = *current_;
        points[1] = *start_;
        count = 2;
        current_ = start_;
        open_ = false;
        return true;
    }
    const std::vector<BezierPath::Element>& elements_;
    std::size_t at_ = 0;
    std::optional<Point> start_, current_;
    bool open_ = false;
};

// Bounds being gathered, as their edges.
struct Box {
    double x0, y0, x1, y1;
    // As repainted: antialiasing reaches about two pixels around it.
    double paddedArea() const { return (x1 - x0 + 4) * (y1 - y0 + 4); }
    Box joined(const Box& o) const { return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)}; }
    Rect rect() const { return {x0, y0, x1 - x0, y1 - y0}; }
};

// Neighbouring segments join one box while that repaints no more than they would apart: a wave
// whose crests move gives a chain of small boxes along its surface, not one over all of it.
void addPart(std::vector<Box>& parts, const Box& part) {
    if (!parts.empty()) {
        const Box joined = parts.back().joined(part);
        if (joined.paddedArea() <= parts.back().paddedArea() + part.paddedArea()) {
            parts.back() = joined;
            return;
        }
    }
    parts.push_back(part);
}

constexpr std::size_t maxFillChangeParts = 64;

std::vector<Rect> partsOf(std::vector<Box>& boxes) {
    // Past a few dozen pieces, describing the change costs more than repainting a little more.
    if (boxes.size() > maxFillChangeParts) {
        Box all = boxes.front();
        for (const Box& box : boxes) all = all.joined(box);
        boxes.assign(1, all);
    }
    std::vector<Rect> parts;
    parts.reserve(boxes.size());
    for (const Box& box : boxes) parts.push_back(box.rect());
    return parts;
}

// A move, then lines only, perhaps closed at the end.
bool isLineRun(const std::vector<BezierPath::Element>& elements) {
    using Type = BezierPath::ElementType;
    if (elements.size() < 2 || elements.front().type != Type::moveTo) return false;
    for (std::size_t i = 1; i < elements.size(); ++i)
        if (elements[i].type != Type::lineTo && !(elements[i].type == Type::closePath && i + 1 == elements.size()))
            return false;
    return true;
}

bool collinear(const Point* all, int count) {
    const Point o = all[0];
    int far = 1;
    while (far < count && all[far] == o) ++far;
    if (far == count) return true;
    const double dx = all[far].x - o.x, dy = all[far].y - o.y;
    for (int i = 0; i < count; ++i)
        if (dx * (all[i].y - o.y) - dy * (all[i].x - o.x) != 0) return false;
    return true;
}

}  // namespace

std::optional<std::vector<Rect>> BezierPath::fillChange(const BezierPath& before, const BezierPath& after) {
    const auto& a = before.elements_;
    const auto& b = after.elements_;
    if (a.size() != b.size()) return std::nullopt;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type) return std::nullopt;
    // The fill covers a point differently only where some segment passed over it on its way from
    // its old place to its new one, and a segment moving straight between them stays inside the
    // bounds of its old and new points (a curve stays inside its control points' hull).
    std::vector<Box> boxes;
    const auto swept = [&boxes](const Point* both, int count) {
        Box box{both[0].x, both[0].y, both[0].x, both[0].y};
        for (int i = 1; i < count; ++i) {
            box.x0 = std::min(box.x0, both[i].x), box.x1 = std::max(box.x1, both[i].x);
            box.y0 = std::min(box.y0, both[i].y), box.y1 = std::max(box.y1, both[i].y);
        }
        addPart(boxes, box);
    };
    const auto moved = [&swept](const Point* both, int count) {
        if (!collinear(both, count)) swept(both, count);
    };
    if (isLineRun(a)) {
        // One run of lines, closed or not (a fill closes it): its segments straight off its points.
        const std::size_t n = a.back().type == ElementType::closePath ? a.size() - 1 : a.size();
        for (std::size_t i = 1; i <= n; ++i) {
            const std::size_t next = i == n ? 0 : i;
            const Point& a0 = a[i - 1].points[0];
            const Point& a1 = a[next].points[0];
            const Point& b0 = b[i - 1].points[0];
            const Point& b1 = b[next].points[0];
            if (a0 == b0 && a1 == b1) continue;
            const Point both[4] = {a0, a1, b0, b1};
            // Most moved segments leave their line at once: that is tested first, the general test
            // only for a segment of one point.
            const double dx = a1.x - a0.x, dy = a1.y - a0.y;
            const bool leaves = dx * (b0.y - a0.y) != dy * (b0.x - a0.x) || dx * (b1.y - a0.y) != dy * (b1.x - a0.x);
            if (leaves) swept(both, 4);
            else if (dx == 0 && dy == 0) moved(both, 4);
        }
        return partsOf(boxes);
    }
    FillSegments old(a), now(b);
    std::array<Point, 4> was{}, is{};
    int wasCount = 0, isCount = 0;
    Point both[8];
    while (old.next(was, wasCount) && now.next(is, isCount)) {
        if (std::equal(was.begin(), was.begin() + wasCount, is.begin())) continue;
        std::copy_n(was.begin(), wasCount, both);
        std::copy_n(is.begin(), isCount, both + wasCount);
        moved(both, wasCount + isCount);
    }
    return partsOf(boxes);
}

Rect BezierPath::controlPointBounds() const {
    const auto first = std::find_if(elements_.begin(), elements_.end(), [](const Element& e) { return e.type != ElementType::closePath; });
    if (first == elements_.end()) return {};
    double x0 = first->points[0].x, y0 = first->points[0].y, x1 = x0, y1 = y0;
    for (auto e = first; e != elements_.end(); ++e) {
        const int n = e->type == ElementType::curveTo ? 3 : e->type == ElementType::closePath ? 0 : 1;
        for (int i = 0; i < n; ++i) {
            const Point p = e->points[i];
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

BezierPath BezierPath::translated(double dx, double dy) const {
    BezierPath copy = *this;
    for (auto& e : copy.elements_)
        for (auto& p : e.points) p = {p.x + dx, p.y + dy};
    return copy;
}

}  // namespace platform
