#include "Platform/AppKit/Qt/PaintExtents.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "Platform/AppKit/ClipView.h"
#include "Platform/AppKit/Qt/QtConversions.h"
#include "Platform/AppKit/Qt/Renderer.h"
#include "Platform/AppKit/Qt/RegionUnion.h"
#include "Platform/AppKit/ShapeLayer.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewSlide.h"
#include "Platform/AppKit/Window.h"

namespace platform {

namespace {

QRectF qrect(const Rect& r) { return {r.origin.x, r.origin.y, r.size.width, r.size.height}; }

// Antialiased edges reach into the next pixel.
QRect covering(const QRectF& rect, double grow = 0) {
    return rect.adjusted(-grow, -grow, grow, grow).toAlignedRect().adjusted(-2, -2, 2, 2);
}

// A moved part of a fill changes only the pixels its sweep touches; rounding a point to the
// rasterizer's grid moves it less than a pixel.
QRect touched(const QRectF& part) { return part.toAlignedRect().adjusted(-1, -1, 1, 1); }

double scaleOf(const QTransform& t) { return std::sqrt(std::abs(t.determinant())); }

QRect shadowExtent(const Layer& layer, const QTransform& toDevice) {
    if (!layer.shadowColor() || layer.presentationValue("shadowOpacity") <= 0) return {};
    QPainterPath shape;
    if (layer.shadowPath()) shape = toQPath(*layer.shadowPath());
    else shape.addRect(qrect(layer.bounds()));
    const double dy = layer.isGeometryFlipped() ? -layer.shadowOffset().height : layer.shadowOffset().height;
    const QRectF moved = toDevice.map(shape.translated(layer.shadowOffset().width, dy)).boundingRect();
    const double reach = std::ceil(3 * std::max(0.0, layer.shadowRadius()) * scaleOf(toDevice)) + 1;
    return covering(moved, reach);
}

bool same(QPointF a, QPointF b) { return a.x() == b.x() && a.y() == b.y(); }

// Points Qt may take for one (it drops a line to one and snaps a closing point onto the start):
// only exactly equal ones are certain.
bool nearlySame(QPointF a, QPointF b) {
    const auto near = [](double u, double v) {
        return std::abs(u - v) <= 1e-9 * std::max(1.0, std::max(std::abs(u), std::abs(v)));
    };
    return near(a.x(), b.x()) && near(a.y(), b.y());
}

// The bounds of a path of lines as a QPainterPath of it has them: over the points it keeps. None
// when Qt's own rounding could decide which points those are, or the path has curves.
std::optional<QRectF> lineBounds(const BezierPath& path, const QTransform& toDevice) {
    // Qt maps a path in perspective otherwise than its points.
    if (toDevice.type() >= QTransform::TxProject) return std::nullopt;
    // Moved and scaled along the axes, each coordinate maps on its own, and rounding keeps their
    // order: the extremes map to the extremes.
    const bool alongAxes = toDevice.type() <= QTransform::TxScale;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    const auto keep = [&](QPointF p) {
        const QPointF d = alongAxes ? p : toDevice.map(p);
        if (!any) x0 = x1 = d.x(), y0 = y1 = d.y(), any = true;
        x0 = std::min(x0, d.x()), x1 = std::max(x1, d.x()), y0 = std::min(y0, d.y()), y1 = std::max(y1, d.y());
    };
    // Qt's path: its element count, its last point and whether that one is a move (which the next
    // move replaces, so it counts only once something follows it or the path ends), the start of
    // the subpath, and whether a close asks the next line to start with a move.
    std::size_t count = 0;
    QPointF last, start;
    bool lastMoves = false, moveFirst = false;
    const auto append = [&](QPointF p, bool move) {
        if (lastMoves) keep(last);
        if (!move) keep(p);
        last = p, lastMoves = move, ++count;
    };
    for (const auto& e : path.elements()) {
        const QPointF p(e.points[0].x, e.points[0].y);
        const bool finite = std::isfinite(p.x()) && std::isfinite(p.y());
        if (e.type == BezierPath::ElementType::curveTo) return std::nullopt;
        if (e.type != BezierPath::ElementType::closePath && !finite) continue;
        // The first point starts from a move to the origin.
        if (e.type != BezierPath::ElementType::closePath && count == 0) append({0, 0}, true), start = {};
        switch (e.type) {
            case BezierPath::ElementType::moveTo:
                if (lastMoves) last = p;
                else append(p, true);
                start = p, moveFirst = false;
                break;
            case BezierPath::ElementType::lineTo:
                if (moveFirst) append(last, true), moveFirst = false;
                if (same(p, last)) break;
                if (nearlySame(p, last)) return std::nullopt;
                append(p, false);
                break;
            case BezierPath::ElementType::closePath:
                // A path of one move closes nothing.
                if (count == 0 || (count == 1 && lastMoves)) break;
                moveFirst = true;
                if (same(last, start)) break;
                if (nearlySame(last, start)) return std::nullopt;
                append(start, false);
                break;
            case BezierPath::ElementType::curveTo: break;
        }
    }
    if (count == 0) return QRectF();
    if (lastMoves) keep(last);
    if (alongAxes) {
        const QPointF a = toDevice.map(QPointF(x0, y0)), b = toDevice.map(QPointF(x1, y1));
        x0 = std::min(a.x(), b.x()), x1 = std::max(a.x(), b.x()), y0 = std::min(a.y(), b.y()), y1 = std::max(a.y(), b.y());
    }
    return QRectF(x0, y0, x1 - x0, y1 - y0);
}

// What a layer draws itself, as far as `within` (what the clips above leave) can show it.
QRect ownExtent(const Layer& layer, const QTransform& toDevice, const QRect& within) {
    QRect extent = covering(toDevice.mapRect(qrect(layer.bounds())));
    // Clipped to its bounds or closer above, a path reaches nowhere they do not (the wave in its circle).
    if (extent.contains(within)) return extent;
    if (const auto* shape = dynamic_cast<const ShapeLayer*>(&layer); shape && shape->path()) {
        const bool stroked = shape->strokeColor() && shape->lineWidth() > 0;
        // A fill inside the layer's bounds reaches no further than they do (the wave in its circle).
        if (!stroked && layer.bounds().contains(shape->path()->controlPointBounds())) return extent;
        const QRectF path = PaintExtents::pathBounds(*shape->path(), toDevice);
        // Miter joins reach up to a line width beyond the path.
        extent |= covering(path, shape->strokeColor() ? shape->lineWidth() * scaleOf(toDevice) : 0);
    }
    return extent;
}

// The window's pixels, as its content is painted.
QRect deviceOf(const Window& window) {
    const Size size = window.frame().size;
    return QRect(0, 0, int(std::lround(size.width)), int(std::lround(size.height)));
}

// How far a rounded rectangle's rows (or columns) reach past its straight middle at most, over the
// span [from, to] across them: a full radius where the span meets the straight part.
double roundedReach(double from, double to, double straightFrom, double straightTo, double radius) {
    const double into = std::max({0.0, straightFrom - to, from - straightTo});
    return into >= radius ? -1 : std::sqrt(radius * radius - into * into);
}

}  // namespace

std::optional<PaintExtents::RoundedClip> PaintExtents::roundedClip(const Layer& layer, const QTransform& toDevice) {
    // Placed along the axes at one scale, the rounded bounds stay a rounded rectangle.
    if (!layer.masksToBounds() || layer.cornerRadius() <= 0 || toDevice.type() > QTransform::TxScale ||
        std::abs(toDevice.m11()) != std::abs(toDevice.m22()))
        return std::nullopt;
    const Rect b = layer.bounds();
    const double radius = std::min(layer.cornerRadius(), std::min(b.width(), b.height()) / 2) * std::abs(toDevice.m11());
    return RoundedClip{toDevice.mapRect(qrect(b)), radius};
}

// The bounds of the part of `rect` inside the rounded clip: along each axis, as far as the clip's
// widest row (or column) across the rectangle reaches. None when nothing of it is inside.
std::optional<QRectF> PaintExtents::insideRounded(const QRectF& rect, const RoundedClip& clip) {
    const QRectF& c = clip.rect;
    const double r = clip.radius;
    const double top = std::max(rect.top(), c.top()), bottom = std::min(rect.bottom(), c.bottom());
    const double left = std::max(rect.left(), c.left()), right = std::min(rect.right(), c.right());
    if (top > bottom || left > right) return std::nullopt;
    const double across = roundedReach(top, bottom, c.top() + r, c.bottom() - r, r);
    const double down = roundedReach(left, right, c.left() + r, c.right() - r, r);
    if (across < 0 || down < 0) return std::nullopt;
    const double x0 = std::max(left, c.left() + r - across), x1 = std::min(right, c.right() - r + across);
    const double y0 = std::max(top, c.top() + r - down), y1 = std::min(bottom, c.bottom() - r + down);
    if (x0 > x1 || y0 > y1) return std::nullopt;
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

struct PaintExtents::Earlier {
    const PaintExtents& before;
    // How many of the earlier nodes before each one are marked.
    std::vector<std::uint32_t> markedBefore;

    Earlier(const PaintExtents& extents, const RenderInvalidation::Marks& marks) : before(extents) {
        std::vector<const void*> named;
        named.reserve(marks.objects.size());
        for (const auto& mark : marks.objects) named.push_back(mark.object);
        std::sort(named.begin(), named.end(), std::less<const void*>());
        markedBefore.reserve(before.nodes_.size() + 1);
        markedBefore.push_back(0);
        for (const auto& node : before.nodes_)
            markedBefore.push_back(markedBefore.back() +
                                   std::binary_search(named.begin(), named.end(), node.object, std::less<const void*>()));
    }
    bool marked(std::uint32_t at) const { return markedBefore[at + 1] != markedBefore[at]; }
    bool holdsMarked(std::uint32_t at) const {
        return markedBefore[at + 1] != markedBefore[at + 1 - before.nodes_[at].size];
    }
};

PaintExtents PaintExtents::of(Window& window) { return measure(window, nullptr); }

PaintExtents PaintExtents::of(Window& window, const PaintExtents& before, const RenderInvalidation::Marks& marks) {
    if (marks.everything) return measure(window, nullptr);
    const Earlier earlier(before, marks);
    return measure(window, &earlier);
}

bool PaintExtents::holdsThrough(const Window& window, const RenderInvalidation::Marks& marks) const {
    // The last node is the content view's, live when anything below it is.
    if (marks.everything || nodes_.empty() || nodes_.back().live || device_ != deviceOf(window)) return false;
    for (const auto& [object, alive, parts] : marks.objects) {
        if (!parts) return false;
        // Not measured (in another window, or below a hidden view) or hidden: it shows nowhere here.
        const Node* node = shownNode(object);
        if (!node) continue;
        if (!node->layer || alive.expired()) return false;
        const auto& layer = *static_cast<const Layer*>(object);
        if (ownExtent(layer, node->placed, node->within) != node->own) return false;
    }
    return true;
}

PaintExtents PaintExtents::measure(Window& window, const Earlier* earlier) {
    PaintExtents extents;
    const Size size = window.frame().size;
    extents.device_ = deviceOf(window);
    // A window that changed its size places all anew from its top, and a slide covers all of it.
    if (earlier && earlier->before.device_ == extents.device_) {
        extents.earlier_ = earlier;
        extents.nodes_.reserve(earlier->before.nodes_.size());
    }
    if (const auto content = window.contentView()) {
        const QTransform windowToDevice(1, 0, 0, -1, 0, size.height);
        extents.measureView(*content, Renderer::viewToSuperview(*content) * windowToDevice, extents.device_, nullptr, false);
    }
    // The same objects in the same order, shown as they were, are found where they were.
    const auto sameNodes = [&](const std::vector<Node>& earlierNodes) {
        return std::equal(extents.nodes_.begin(), extents.nodes_.end(), earlierNodes.begin(), earlierNodes.end(),
                          [](const Node& a, const Node& b) { return a.object == b.object && a.shown == b.shown; });
    };
    if (extents.earlier_ && sameNodes(earlier->before.nodes_)) {
        extents.nodeAt_ = earlier->before.nodeAt_;
        extents.shownAt_ = earlier->before.shownAt_;
    } else {
        for (std::uint32_t at = 0; at < extents.nodes_.size(); ++at) {
            extents.nodeAt_.add(extents.nodes_[at].object, at);
            if (extents.nodes_[at].shown) extents.shownAt_.add(extents.nodes_[at].object, at);
        }
        extents.nodeAt_.seal();
        extents.shownAt_.seal();
    }
    extents.earlier_ = nullptr;
    return extents;
}

void PaintExtents::Index::seal() {
    const auto byAddress = [](const auto& a, const auto& b) { return std::less<const void*>()(a.first, b.first); };
    std::stable_sort(entries_.begin(), entries_.end(), byAddress);
    // Of equal addresses the last one added is the last one kept.
    auto kept = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (std::next(it) == entries_.end() || std::next(it)->first != it->first) *kept++ = *it;
    entries_.erase(kept, entries_.end());
}

const std::uint32_t* PaintExtents::Index::find(const void* object) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), object,
                                     [](const auto& e, const void* o) { return std::less<const void*>()(e.first, o); });
    return it != entries_.end() && it->first == object ? &it->second : nullptr;
}

const PaintExtents::Node* PaintExtents::shownNode(const void* object) const {
    const std::uint32_t* at = shownAt_.find(object);
    return at ? &nodes_[*at] : nullptr;
}

namespace {
// Equal placements give equal extents only of equal kinds: Qt maps a rectangle by its transform's kind.
bool samePlacement(const QTransform& a, const QTransform& b) { return a == b && a.type() == b.type(); }
}  // namespace

// A branch is kept when nothing in it is marked and it stands where it stood, in the same view or
// layer. One that is marked itself, new, or moved is measured again all through: a view changed
// while out of its window marked nothing.
std::optional<QRect> PaintExtents::kept(const void* object, const void* parent, const QTransform& placed,
                                        const QRect& middle, const QRect& within, bool& fresh, const Node*& unmarked) {
    if (fresh || !earlier_) return std::nullopt;
    const std::uint32_t* found = earlier_->before.nodeAt_.find(object);
    if (!found) return fresh = true, std::nullopt;
    const std::uint32_t at = *found;
    const Node& node = earlier_->before.nodes_[at];
    if (node.parent != parent || earlier_->marked(at)) return fresh = true, std::nullopt;
    unmarked = &node;
    if (node.live || earlier_->holdsMarked(at) || !samePlacement(node.placed, placed) || node.middle != middle ||
        node.within != within)
        return std::nullopt;
    const auto& earlierNodes = earlier_->before.nodes_;
    nodes_.insert(nodes_.end(), earlierNodes.begin() + (at + 1 - node.size), earlierNodes.begin() + (at + 1));
    return node.extent;
}

QRect PaintExtents::ofLayer(const Layer& layer, const QTransform& toDevice) {
    PaintExtents scratch;
    return scratch.measureLayer(layer, toDevice, {}, unbounded(), nullptr, true);
}

QRectF PaintExtents::pathBounds(const BezierPath& path, const QTransform& toDevice) {
    if (const auto lines = lineBounds(path, toDevice)) return *lines;
    return toDevice.map(toQPath(path)).boundingRect();
}

QRect PaintExtents::unbounded() { return QRect(QPoint(-(1 << 28), -(1 << 28)), QPoint(1 << 28, 1 << 28)); }

// `within` is what the clips of the layers above leave: nothing shows outside it.
QRect PaintExtents::measureView(const View& view, const QTransform& placed, const QRect& within, const void* parent, bool fresh) {
    const Node* unmarked = nullptr;
    if (const auto extent = kept(&view, parent, placed, {}, within, fresh, unmarked)) return *extent;
    const auto first = std::uint32_t(nodes_.size());
    Node node{&view, parent, 1, placed, {}, within, {}, {}, {}, false, false, false, {}};
    if (view.isHidden() || view.alphaValue() <= 0) return nodes_.push_back(node), QRect();
    const bool outerLive = std::exchange(live_, false);
    const QTransform toDevice = Renderer::animatedPlacement(view, placed);
    const auto layer = view.layer();
    // A clip view shows its document only inside itself.
    const bool clips = dynamic_cast<const ClipView*>(&view) || (layer && layer->masksToBounds());
    const QRect inside = clips ? within & covering(toDevice.mapRect(qrect(view.bounds()))) : within;
    QRect middle = covering(toDevice.mapRect(qrect(view.bounds())));
    for (const auto& sub : view.subviews())
        middle |= measureView(*sub, Renderer::viewToSuperview(*sub) * toDevice, inside, &view, fresh);
    // Sliding views are drawn away from their frames: the whole window may change.
    const bool slides = ViewSlide::running(view) != nullptr;
    if (slides) middle |= device_;
    const QRect extent = (layer ? measureLayer(*layer, toDevice, middle, within, &view, fresh) : middle) & within;
    node.size = std::uint32_t(nodes_.size()) - first + 1;
    node.extent = extent;
    node.shown = true;
    // An animating layer moves its view, even a hidden one.
    node.live = live_ || slides || (layer && layer->hasAnimations());
    live_ = outerLive || node.live;
    nodes_.push_back(node);
    return extent;
}

QRect PaintExtents::measureLayer(const Layer& layer, const QTransform& toDevice, const QRect& middle, const QRect& within,
                                 const void* parent, bool fresh) {
    const Node* unmarked = nullptr;
    if (const auto extent = kept(&layer, parent, toDevice, middle, within, fresh, unmarked)) return *extent;
    const auto first = std::uint32_t(nodes_.size());
    Node node{&layer, parent, 1, toDevice, middle, within, {}, {}, {}, false, true, false, rounded_};
    if (layer.isHidden()) return nodes_.push_back(node), QRect();
    const bool outerLive = std::exchange(live_, false);
    // Measured again for a change below it, an unmarked layer that stands still draws as it did.
    if (unmarked && unmarked->shown && !layer.hasAnimations() && samePlacement(unmarked->placed, toDevice) &&
        unmarked->within == within) {
        node.own = unmarked->own;
        node.shadow = unmarked->shadow;
    } else {
        node.own = ownExtent(layer, toDevice, within);
        node.shadow = layer.masksToBounds() ? QRect() : shadowExtent(layer, toDevice);
    }
    const QRect bounds = covering(toDevice.mapRect(qrect(layer.bounds())));
    const QRect inside = layer.masksToBounds() ? within & bounds : within;
    QRect body = middle | node.own;
    const auto outerRounded = rounded_;
    if (const auto clip = roundedClip(layer, toDevice)) rounded_ = clip;
    for (const auto& sub : layer.sublayers())
        body |= measureLayer(*sub, Renderer::layerToSuperlayer(*sub) * toDevice, {}, inside, &layer, fresh);
    rounded_ = outerRounded;
    if (layer.masksToBounds()) body &= bounds;
    // Content shows only where the mask is opaque.
    if (const auto mask = layer.mask())
        body &= measureLayer(*mask, Renderer::layerToSuperlayer(*mask) * toDevice, {}, inside, &layer, fresh);
    // Masking to the bounds leaves the shadow out.
    const QRect extent = (layer.masksToBounds() ? body : body | node.shadow) & within;
    node.size = std::uint32_t(nodes_.size()) - first + 1;
    node.extent = extent;
    node.shown = true;
    node.live = live_ || layer.hasAnimations();
    live_ = outerLive || node.live;
    nodes_.push_back(node);
    return extent;
}

QRect PaintExtents::extentOf(const void* object) const {
    const Node* node = shownNode(object);
    return node ? node->extent : QRect();
}

bool PaintExtents::isOutside(const void* object, const QRegion& area) const {
    const Node* node = shownNode(object);
    return node && !area.intersects(node->extent);
}

QRegion PaintExtents::changedSince(const PaintExtents& before, const RenderInvalidation::Marks& marks) const {
    if (marks.everything || device_ != before.device_) return QRegion(device_);
    std::vector<QRect> changed;
    // An object shown neither before nor now changes no pixel. One that is gone is looked up only
    // among the old extents, by its address.
    for (const auto& [object, alive, parts] : marks.objects) {
        if (parts) {
            before.addPartsOf(object, *parts, changed);
            // A layer that stayed where it was has its parts in the same places.
            if (!alive.expired() && !sameAs(before, object)) addPartsOf(object, *parts, changed);
            continue;
        }
        changed.push_back(before.extentOf(object));
        if (!alive.expired()) changed.push_back(extentOf(object));
    }
    for (QRect& rect : changed) rect &= device_;
    return unionOf(changed);
}

bool PaintExtents::sameAs(const PaintExtents& other, const void* layer) const {
    const Node* here = shownNode(layer);
    const Node* there = other.shownNode(layer);
    return here && there && here->layer && there->layer && here->placed == there->placed && here->extent == there->extent;
}

void PaintExtents::addPartsOf(const void* layer, const std::vector<Rect>& parts, std::vector<QRect>& out) const {
    const Node* placed = shownNode(layer);
    if (!placed || !placed->layer) return;
    for (const Rect& part : parts) {
        const auto shown = placed->rounded ? insideRounded(placed->placed.mapRect(qrect(part)), *placed->rounded)
                                           : std::optional(placed->placed.mapRect(qrect(part)));
        if (shown) out.push_back(touched(*shown) & placed->extent);
    }
}

}  // namespace platform
