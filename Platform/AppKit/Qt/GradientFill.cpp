/*
 * Paints a gradient once into an image the size of its visible device rectangle and afterwards
 * copies that image. The fill asks for the picture under the painter's own transform and lays it
 * at its device position; other callers can take the picture alone. The pictures sit in one static
 * store shared by both ways in.
 */
#include "Platform/AppKit/Qt/GradientFill.h"

#include <QImage>

#include "Platform/AppKit/Qt/PlacementScope.h"
#include "Platform/AppKit/Qt/RecentlyUsed.h"

namespace platform {

namespace {

struct FilledGradient {
    QRectF rect;
    QTransform transform;
    QLinearGradient gradient;
    QRect device;
    QImage image;
};

// The result refers to an entry in the static store, so use it before another gradient is asked
// for.
const FilledGradient& filled(const QRectF& rect, const QTransform& transform, const QLinearGradient& gradient,
                             const QRect& device, QPainter::RenderHints hints) {
    static RecentlyUsed<FilledGradient, 16> recent;
    const auto same = [&](const FilledGradient& f) {
        return f.device == device && f.rect == rect && f.transform == transform && f.gradient == gradient;
    };
    if (const FilledGradient* kept = recent.find(same)) return *kept;
    FilledGradient made{rect, transform, gradient, device, QImage(device.size(), QImage::Format_ARGB32_Premultiplied)};
    made.image.fill(Qt::transparent);
    {
        QPainter fill(&made.image);
        fill.setRenderHints(hints);
        // The gradient is placed on the device first and shifted after: with `device` starting at
        // (10, 20), device pixel (10, 20) becomes image pixel (0, 0).
        fill.setTransform(transform * QTransform::fromTranslate(-device.x(), -device.y()));
        fill.fillRect(rect, gradient);
    }
    return recent.add(std::move(made));
}

}  // namespace

std::optional<GradientPicture> exactGradient(const QPainter& painter, const QTransform& transform, const QRectF& rect,
                                             const QLinearGradient& gradient) {
    const QRect whole(0, 0, painter.device()->width(), painter.device()->height());
    // Rounded outwards, so partly covered edge pixels are included: 1.5 to 3.2 takes pixels 1, 2
    // and 3. Cutting to the device, not to the painter's clip, keeps the picture the same for
    // every clip.
    const QRect device = transform.mapRect(rect).toAlignedRect() & whole;
    if (device.isEmpty()) return std::nullopt;
    return GradientPicture{&filled(rect, transform, gradient, device, painter.renderHints()).image, device.topLeft()};
}

void fillGradientExactly(QPainter& painter, const QRectF& rect, const QLinearGradient& gradient) {
    const auto picture = exactGradient(painter, painter.transform(), rect, gradient);
    if (!picture) return;
    drawOnDevice(painter, picture->topLeft, *picture->image);
}

}  // namespace platform
