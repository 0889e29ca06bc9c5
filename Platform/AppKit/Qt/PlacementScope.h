#pragma once
#include <QImage>
#include <QPainter>
#include <QTransform>

namespace platform {

// Puts a painter's transform and opacity (and the smoothing onDevicePixels() turns off) back as they
// were when the block ends: for blocks that change nothing else, far cheaper than save() and
// restore(), which copy and replay its whole state.
class PlacementScope {
public:
    explicit PlacementScope(QPainter& painter)
        : painter_(painter), transform_(painter.transform()), opacity_(painter.opacity()) {}
    ~PlacementScope() {
        painter_.setTransform(transform_);
        painter_.setOpacity(opacity_);
        if (smoothed_) painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    PlacementScope(const PlacementScope&) = delete;
    PlacementScope& operator=(const PlacementScope&) = delete;

    // Lays pictures of device pixels from here on: unmoved on a screen of a pixel a point, and on a
    // denser one each pixel widened whole, so that a part laid alone matches the whole picture.
    void onDevicePixels() {
        painter_.resetTransform();
        const bool smoothing = painter_.testRenderHint(QPainter::SmoothPixmapTransform);
        if (smoothed_ || !smoothing || painter_.device()->devicePixelRatio() == 1) return;
        smoothed_ = true;
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }

private:
    QPainter& painter_;
    QTransform transform_;
    qreal opacity_;
    bool smoothed_ = false;
};

// Lays `source` of `image` (all of it when null) with its top left at `at` on the painter's device,
// under the painter's clip and opacity whatever its transform.
inline void drawOnDevice(QPainter& painter, QPoint at, const QImage& image, const QRect& source = QRect()) {
    PlacementScope placement(painter);
    placement.onDevicePixels();
    if (source.isNull()) painter.drawImage(at, image);
    else painter.drawImage(at, image, source);
}

}  // namespace platform
