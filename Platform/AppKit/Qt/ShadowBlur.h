#pragma once
#include <QImage>
#include <QPainterPath>
#include <QRect>

namespace platform {

// A filled path blurred as a layer's shadow is: a Gaussian whose standard deviation is the blur
// radius. `path` and `sigma` are in device pixels; only what can reach `within` is computed.
struct ShadowMask {
    QImage alpha;    // Format_Alpha8; null when nothing is visible
    QPoint topLeft;  // where `alpha` goes on the device
};

ShadowMask blurredShadowMask(const QPainterPath& path, double sigma, const QRect& within);

}  // namespace platform
