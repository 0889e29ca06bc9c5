#pragma once
#include <QImage>
#include <QPainter>
#include <QTransform>

namespace platform {

// Puts a painter's transform and opacity back as they were when the block ends: for blocks that
// change nothing else, far cheaper than save() and restore(), which copy and replay its whole state.
class PlacementScope {
public:
    explicit PlacementScope(QPainter& painter)
        : painter_(painter), transform_(painter.transform()), opacity_(painter.opacity()) {}
    ~PlacementScope() {
        painter_.setTransform(transform_);
        painter_.setOpacity(opacity_);
    }
    PlacementScope(const PlacementScope&) = delete;
    PlacementScope& operator=(const PlacementScope&) = delete;

private:
    QPainter& painter_;
    QTransform transform_;
    qreal opacity_;
};

// Lays `source` of `image` (all of it when null) with its top left at `at` on the painter's device,
// under the painter's clip and opacity whatever its transform.
inline void drawOnDevice(QPainter& painter, QPoint at, const QImage& image, const QRect& source = QRect()) {
    const PlacementScope placement(painter);
    painter.resetTransform();
    if (source.isNull()) painter.drawImage(at, image);
    else painter.drawImage(at, image, source);
}

}  // namespace platform
