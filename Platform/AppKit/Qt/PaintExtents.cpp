#include "Platform/AppKit/Qt/PaintExtents.h"

#include <algorithm>
#include <cmath>

#include "Platform/AppKit/ClipView.h"
#include "Platform/AppKit/Qt/QtConversions.h"
#include "Platform/AppKit/Qt/Renderer.h"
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

QRect ownExtent(const Layer& layer, const QTransform& toDevice) {
    QRect extent = covering(toDevice.mapRect(qrect(layer.bounds())));
    if (const auto* shape = dynamic_cast<const ShapeLayer*>(&layer); shape && shape->path()) {
        const QRectF path = toDevice.map(toQPath(*shape->path())).boundingRect();
        // Miter joins reach up to a line width beyond the path.
        extent |= covering(path, shape->strokeColor() ? shape->lineWidth() * scaleOf(toDevice) : 0);
    }
    return extent;
}

}  // namespace

PaintExtents PaintExtents::of(Window& window) {
    PaintExtents extents;
    const Size size = window.frame().size;
    extents.device_ = QRect(0, 0, int(std::lround(size.width)), int(std::lround(size.height)));
    if (const auto content = window.contentView()) {
        const QTransform windowToDevice(1, 0, 0, -1, 0, size.height);
        extents.measureView(*content, Renderer::viewToSuperview(*content) * windowToDevice, extents.device_);
    }
    return extents;
}

QRect PaintExtents::ofLayer(const Layer& layer, const QTransform& toDevice) {
    PaintExtents scratch;
    return scratch.measureLayer(layer, toDevice, {}, unbounded());
}

QRect PaintExtents::unbounded() { return QRect(QPoint(-(1 << 28), -(1 << 28)), QPoint(1 << 28, 1 << 28)); }

// `within` is what the clips of the layers above leave: nothing shows outside it.
QRect PaintExtents::measureView(const View& view, const QTransform& placed, const QRect& within) {
    if (view.isHidden() || view.alphaValue() <= 0) return {};
    const QTransform toDevice = Renderer::animatedPlacement(view, placed);
    const auto layer = view.layer();
    // A clip view shows its document only inside itself.
    const bool clips = dynamic_cast<const ClipView*>(&view) || (layer && layer->masksToBounds());
    const QRect inside = clips ? within & covering(toDevice.mapRect(qrect(view.bounds()))) : within;
    QRect middle = covering(toDevice.mapRect(qrect(view.bounds())));
    for (const auto& sub : view.subviews())
        middle |= measureView(*sub, Renderer::viewToSuperview(*sub) * toDevice, inside);
    // Sliding views are drawn away from their frames: the whole window may change.
    if (ViewSlide::running(view)) middle |= device_;
    const QRect extent = (layer ? measureLayer(*layer, toDevice, middle, within) : middle) & within;
    extents_[&view] = extent;
    return extent;
}

QRect PaintExtents::measureLayer(const Layer& layer, const QTransform& toDevice, const QRect& middle, const QRect& within) {
    if (layer.isHidden()) return {};
    const QRect bounds = covering(toDevice.mapRect(qrect(layer.bounds())));
    const QRect inside = layer.masksToBounds() ? within & bounds : within;
    QRect body = middle | ownExtent(layer, toDevice);
    for (const auto& sub : layer.sublayers())
        body |= measureLayer(*sub, Renderer::layerToSuperlayer(*sub) * toDevice, {}, inside);
    if (layer.masksToBounds()) body &= bounds;
    // Content shows only where the mask is opaque.
    if (const auto mask = layer.mask()) body &= measureLayer(*mask, Renderer::layerToSuperlayer(*mask) * toDevice, {}, inside);
    // Masking to the bounds leaves the shadow out.
    const QRect extent = (layer.masksToBounds() ? body : body | shadowExtent(layer, toDevice)) & within;
    extents_[&layer] = extent;
    layerPlacements_[&layer] = toDevice;
    return extent;
}

QRect PaintExtents::extentOf(const void* object) const {
    const auto it = extents_.find(object);
    return it == extents_.end() ? QRect() : it->second;
}

bool PaintExtents::isOutside(const void* object, const QRegion& area) const {
    const auto it = extents_.find(object);
    return it != extents_.end() && !area.intersects(it->second);
}

QRegion PaintExtents::changedSince(const PaintExtents& before, const RenderInvalidation::Marks& marks) const {
    if (marks.everything || device_ != before.device_) return QRegion(device_);
    QRegion region;
    // An object shown neither before nor now changes no pixel. One that is gone is looked up only
    // among the old extents, by its address.
    for (const auto& [object, alive, parts] : marks.objects) {
        if (parts) {
            region |= before.partsOf(object, *parts);
            // A layer that stayed where it was has its parts in the same places.
            if (!alive.expired() && !sameAs(before, object)) region |= partsOf(object, *parts);
            continue;
        }
        region |= before.extentOf(object);
        if (!alive.expired()) region |= extentOf(object);
    }
    return region & device_;
}

bool PaintExtents::sameAs(const PaintExtents& other, const void* layer) const {
    const auto here = layerPlacements_.find(layer), there = other.layerPlacements_.find(layer);
    return here != layerPlacements_.end() && there != other.layerPlacements_.end() && here->second == there->second &&
           extentOf(layer) == other.extentOf(layer);
}

QRegion PaintExtents::partsOf(const void* layer, const std::vector<Rect>& parts) const {
    const auto placed = layerPlacements_.find(layer);
    if (placed == layerPlacements_.end() || parts.empty()) return {};
    const QRect extent = extentOf(layer);
    QRegion region;
    for (const Rect& part : parts) region |= covering(placed->second.mapRect(qrect(part))) & extent;
    return region;
}

}  // namespace platform
