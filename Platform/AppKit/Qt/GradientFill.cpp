#include "Platform/AppKit/Qt/GradientFill.h"

#include <QImage>
#include <algorithm>
#include <vector>

#include "Platform/AppKit/Qt/PlacementScope.h"

namespace platform {

namespace {

struct FilledGradient {
    QRectF rect;
    QTransform transform;
    QLinearGradient gradient;
    QRect device;
    QImage image;
};

const FilledGradient& filled(const QRectF& rect, const QTransform& transform, const QLinearGradient& gradient,
                             const QRect& device, QPainter::RenderHints hints) {
    static std::vector<FilledGradient> recent;
    constexpr std::size_t kept = 16;
    const auto same = [&](const FilledGradient& f) {
        return f.device == device && f.rect == rect && f.transform == transform && f.gradient == gradient;
    };
    if (const auto it = std::find_if(recent.begin(), recent.end(), same); it != recent.end()) {
        std::rotate(recent.begin(), it, it + 1);
        return recent.front();
    }
    FilledGradient made{rect, transform, gradient, device, QImage(device.size(), QImage::Format_ARGB32_Premultiplied)};
    made.image.fill(Qt::transparent);
    {
        QPainter fill(&made.image);
        fill.setRenderHints(hints);
        fill.setTransform(transform * QTransform::fromTranslate(-device.x(), -device.y()));
        fill.fillRect(rect, gradient);
    }
    if (recent.size() == kept) recent.pop_back();
    recent.insert(recent.begin(), std::move(made));
    return recent.front();
}

}  // namespace

std::optional<GradientPicture> exactGradient(const QPainter& painter, const QTransform& transform, const QRectF& rect,
                                             const QLinearGradient& gradient) {
    const QRect whole(0, 0, painter.device()->width(), painter.device()->height());
    const QRect device = transform.mapRect(rect).toAlignedRect() & whole;
    if (device.isEmpty()) return std::nullopt;
    return GradientPicture{&filled(rect, transform, gradient, device, painter.renderHints()).image, device.topLeft()};
}

void fillGradientExactly(QPainter& painter, const QRectF& rect, const QLinearGradient& gradient) {
    const auto picture = exactGradient(painter, painter.transform(), rect, gradient);
    if (!picture) return;
    const PlacementScope placement(painter);
    painter.resetTransform();
    painter.drawImage(picture->topLeft, *picture->image);
}

}  // namespace platform
