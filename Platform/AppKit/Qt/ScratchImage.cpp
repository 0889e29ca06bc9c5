/*
 * Lends pictures from a small pool and draws into them apart from the painter they are meant for.
 * A borrowed picture still holds its last user's pixels, so drawApart clears the area first, and
 * nothing outside that area is meaningful.
 */
#include "Platform/AppKit/Qt/ScratchImage.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kept = 4;

std::vector<QImage>& pool() {
    static std::vector<QImage> images;
    return images;
}

}  // namespace

QRect paintableArea(const QPainter& painter, const QRect& extent) {
    const QPaintDevice* device = painter.device();
    QRect area(0, 0, device->width(), device->height());
    // Clip bounds are in logical coordinates; mapped to pixels they round outward: 1.5 to 3.2
    // keeps pixels 1 to 3.
    if (painter.hasClipping()) area &= painter.transform().mapRect(painter.clipBoundingRect()).toAlignedRect();
    // A null extent means no limit, not an empty area.
    if (!extent.isNull()) area &= extent;
    return area;
}

// The pool runs from the image given back longest ago to the latest: the sizes of a window no longer
// painted make way for those of the one painted now.
ScratchImage::ScratchImage(QSize size) {
    auto& free = pool();
    const auto it = std::find_if(free.rbegin(), free.rend(), [&](const QImage& i) { return i.size() == size; });
    if (it != free.rend()) {
        image_ = std::move(*it);
        // The base of the next reverse iterator points at the very element found.
        free.erase(std::next(it).base());
    } else {
        image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    }
}

ScratchImage::~ScratchImage() {
    auto& free = pool();
    free.push_back(std::move(image_));
    if (free.size() > kept) free.erase(free.begin());
}

void clearArea(QImage& image, const QRect& area) {
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int width = area.width();
    for (int y = area.top(); y <= area.bottom(); ++y) std::fill_n(pixelRow(bits, stride, y) + area.left(), width, QRgb(0));
}

void drawApart(QImage& image, const QRect& area, const QPainter& painter, const std::function<void(QPainter&)>& body) {
    clearArea(image, area);
    QPainter inner(&image);
    inner.setRenderHints(painter.renderHints());
    // Set before the body changes the transform, so the area is read as pixels.
    inner.setClipRect(area);
    body(inner);
}

}  // namespace platform
