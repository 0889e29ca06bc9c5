#pragma once
// Pixel work the renderer does itself: device-sized images kept between repaints, and the
// premultiplied arithmetic of the raster engine's compositions, rounded as it rounds.
#include <QImage>
#include <QRect>
#include <functional>

class QPainter;

namespace platform {

// The part of the device that painting can still change: inside the device, the painter's clip and
// `extent` (when given).
QRect paintableArea(const QPainter& painter, const QRect& extent);

// A device-sized image for one group, kept for the next: allocating and freeing one costs more than
// drawing a small layer into it. The last few given back are kept. Only the group's area is cleared
// and used.
class ScratchImage {
public:
    explicit ScratchImage(QSize size);
    ~ScratchImage();
    ScratchImage(const ScratchImage&) = delete;
    ScratchImage& operator=(const ScratchImage&) = delete;
    QImage& image() { return image_; }

private:
    QImage image_;
};

// A pixel row of an image's bits (asking the image for each row would check for sharing on every row).
inline QRgb* pixelRow(uchar* bits, qsizetype stride, int y) { return reinterpret_cast<QRgb*>(bits + y * stride); }

void clearArea(QImage& image, const QRect& area);

// Draws `body` into a device-sized image of its own, cleared and clipped to `area`, with the
// painter's render hints.
void drawApart(QImage& image, const QRect& area, const QPainter& painter, const std::function<void(QPainter&)>& body);

// A premultiplied pixel scaled by a / 255.
inline QRgb byteMul(QRgb v, uint a) {
    uint t = (v & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint u = ((v >> 8) & 0xff00ff) * a;
    u = (u + ((u >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return u | t;
}

}  // namespace platform
