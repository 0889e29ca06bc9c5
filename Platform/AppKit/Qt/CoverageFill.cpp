#include "Platform/AppKit/Qt/CoverageFill.h"

#include <QBrush>
#include <QPainter>
#include <QRgba64>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "Platform/AppKit/Qt/ScratchImage.h"

namespace platform {

namespace {

// Larger fills are left to the engine, whose helpers then share real work.
constexpr int largestArea = 256 * 256;

bool argb32(QImage::Format format) {
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
}

// Where a textured brush's picture starts on the device, as the engine places a tiled texture; none
// when the painter's transform does more than move by whole pixels.
std::optional<QPoint> textureOrigin(const QPainter& painter, const QBrush& brush) {
    const QTransform& toDevice = painter.combinedTransform();
    if (toDevice.type() > QTransform::TxTranslate || !brush.transform().isIdentity()) return std::nullopt;
    const QPointF at = painter.brushOrigin() + QPointF(toDevice.dx(), toDevice.dy());
    if (at.x() != std::round(at.x()) || at.y() != std::round(at.y())) return std::nullopt;
    return at.toPoint();
}

// Turns the coverage (drawn as opaque white) into the brush scaled by it, inside `area`: `brushRow`
// gives the brush's pixels of a row, from the area's left edge on.
template <typename BrushRow>
void layBrushThroughCoverage(QImage& coverage, const QRect& area, const BrushRow& brushRow) {
    uchar* bits = coverage.bits();
    const qsizetype stride = coverage.bytesPerLine();
    const int width = area.width();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* line = pixelRow(bits, stride, y) + area.left();
        const QRgb* brush = brushRow(y);
        // Coverage runs long, clear or whole, between a few pixels along an edge.
        for (int x = 0; x < width;) {
            if (line[x] == 0) {
                while (++x < width && line[x] == 0) {}
            } else if (line[x] == 0xffffffff) {
                const int from = x;
                while (++x < width && line[x] == 0xffffffff) {}
                std::copy(brush + from, brush + x, line + from);
            } else {
                line[x] = byteMul(brush[x], qAlpha(line[x]));
                ++x;
            }
        }
    }
}

// A fill the engine would hand to its helpers: a translucent colour or a picture, composited over.
bool handedOff(const QPainter& painter, const QBrush& brush) {
    const QPaintDevice* device = painter.device();
    if (device->devType() != QInternal::Image || !argb32(static_cast<const QImage*>(device)->format()) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() < 1)
        return false;
    if (brush.style() == Qt::SolidPattern) return brush.color().alpha() < 255;
    return brush.style() == Qt::TexturePattern && brush.textureImage().format() == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

bool fillThroughCoverage(QPainter& painter, const QRectF& bounds, const QBrush& brush,
                         const std::function<void(QPainter&, const QBrush&)>& fill) {
    if (!handedOff(painter, brush)) return false;
    const bool solid = brush.style() == Qt::SolidPattern;
    const auto origin = solid ? std::optional<QPoint>(QPoint()) : textureOrigin(painter, brush);
    if (!origin) return false;
    const QRect area = paintableArea(painter, bounds.toAlignedRect());
    if (area.isEmpty()) return true;
    if (area.width() * area.height() > largestArea) return false;

    ScratchImage scratch(QSize(painter.device()->width(), painter.device()->height()));
    QImage& coverage = scratch.image();
    drawApart(coverage, area, painter, [&](QPainter& cover) {
        cover.setTransform(painter.combinedTransform());
        // A colour replacing clear pixels is the engine's colour scaled by the coverage already,
        // and a replacing fill of one colour stays on this thread too; a picture is laid below.
        cover.setCompositionMode(QPainter::CompositionMode_Source);
        fill(cover, solid ? brush : QBrush(Qt::white));
    });
    if (!solid) {
        const QImage texture = brush.textureImage();
        const int w = texture.width(), h = texture.height();
        const auto wrapped = [](int v, int size) { return (v % size + size) % size; };
        const int firstColumn = wrapped(area.left() - origin->x(), w);
        const bool wraps = firstColumn + area.width() > w;
        std::vector<QRgb> row(wraps ? std::size_t(area.width()) : 0);
        layBrushThroughCoverage(coverage, area, [&](int y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(texture.constScanLine(wrapped(y - origin->y(), h)));
            if (!wraps) return pixels + firstColumn;
            for (int x = 0, column = firstColumn; x < area.width(); ++x, column = column + 1 == w ? 0 : column + 1)
                row[std::size_t(x)] = pixels[column];
            return static_cast<const QRgb*>(row.data());
        });
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(area.topLeft(), coverage, area);
    painter.restore();
    return true;
}

}  // namespace platform
