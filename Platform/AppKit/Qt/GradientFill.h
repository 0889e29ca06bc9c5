#pragma once
#include <QLinearGradient>
#include <QPainter>
#include <QRectF>
#include <optional>

namespace platform {

// Fills `rect` (in the painter's current coordinates) with `gradient` so that every pixel comes out
// the same however the painter is clipped. The raster engine steps a gradient along each span from
// where the span starts, so a fill clipped to part of a repaint rounds a few pixels otherwise than
// the whole fill: the gradient is filled whole into an image (the last few kept) and copied.
void fillGradientExactly(QPainter& painter, const QRectF& rect, const QLinearGradient& gradient);

// The image that fill copies to the device, and where its first pixel lands; none when it shows
// nowhere on the device.
struct GradientPicture {
    const QImage* image;
    QPoint topLeft;
};
std::optional<GradientPicture> exactGradient(const QPainter& painter, const QTransform& transform, const QRectF& rect,
                                             const QLinearGradient& gradient);

}  // namespace platform
