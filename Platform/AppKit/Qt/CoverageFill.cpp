#include "Platform/AppKit/Qt/CoverageFill.h"

#include <QBrush>
#include <QPainter>
#include <QPolygonF>
#include <QRgba64>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "Platform/AppKit/Qt/PlacementScope.h"
#include "Platform/AppKit/Qt/PolygonCoverage.h"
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
    const QTransform& toDevice = painter.transform();
    if (toDevice.type() > QTransform::TxTranslate || !brush.transform().isIdentity()) return std::nullopt;
    const QPointF at = painter.brushOrigin() + QPointF(toDevice.dx(), toDevice.dy());
    if (at.x() != std::round(at.x()) || at.y() != std::round(at.y())) return std::nullopt;
    return at.toPoint();
}

// The pixels a brush gives each row of `area`, from the area's left edge on: a colour's, or a
// picture's tiled from `origin`.
class BrushRows {
public:
    BrushRows(const QBrush& brush, QPoint origin, const QRect& area) : area_(area) {
        if (brush.style() == Qt::SolidPattern) {
            row_.assign(std::size_t(area.width()), brush.color().rgba64().premultiplied().toArgb32());
            return;
        }
        texture_ = brush.textureImage();
        origin_ = origin;
        firstColumn_ = wrapped(area.left() - origin.x(), texture_.width());
        wraps_ = firstColumn_ + area.width() > texture_.width();
        if (wraps_) row_.resize(std::size_t(area.width()));
    }
    const QRgb* operator()(int y) {
        if (texture_.isNull()) return row_.data();
        const int w = texture_.width();
        const auto* pixels = reinterpret_cast<const QRgb*>(texture_.constScanLine(wrapped(y - origin_.y(), texture_.height())));
        if (!wraps_) return pixels + firstColumn_;
        for (int x = 0, column = firstColumn_; x < area_.width(); ++x, column = column + 1 == w ? 0 : column + 1)
            row_[std::size_t(x)] = pixels[column];
        return row_.data();
    }

private:
    static int wrapped(int v, int size) { return (v % size + size) % size; }
    QRect area_;
    QImage texture_;
    QPoint origin_;
    int firstColumn_ = 0;
    bool wraps_ = false;
    std::vector<QRgb> row_;
};

// Turns the coverage (drawn as opaque white) into the brush scaled by it, inside `area`.
void layBrushThroughCoverage(QImage& coverage, const QRect& area, BrushRows& brushRow) {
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

// Whether the brush is a colour or a picture this can lay, and from where a picture starts.
std::optional<QPoint> brushOrigin(const QPainter& painter, const QBrush& brush) {
    if (brush.style() == Qt::SolidPattern) return QPoint();
    if (brush.style() != Qt::TexturePattern || brush.textureImage().format() != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    return textureOrigin(painter, brush);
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
    const auto origin = brushOrigin(painter, brush);
    if (!origin) return false;
    const QRect area = paintableArea(painter, bounds.toAlignedRect());
    if (area.isEmpty()) return true;
    if (area.width() * area.height() > largestArea) return false;

    const bool solid = brush.style() == Qt::SolidPattern;
    ScratchImage scratch(QSize(painter.device()->width(), painter.device()->height()));
    QImage& coverage = scratch.image();
    drawApart(coverage, area, painter, [&](QPainter& cover) {
        cover.setTransform(painter.transform());
        // A colour replacing clear pixels is the engine's colour scaled by the coverage already,
        // and a replacing fill of one colour stays on this thread too; a picture is laid below.
        cover.setCompositionMode(QPainter::CompositionMode_Source);
        fill(cover, solid ? brush : QBrush(Qt::white));
    });
    if (!solid) {
        BrushRows rows(brush, *origin, area);
        layBrushThroughCoverage(coverage, area, rows);
    }
    drawOnDevice(painter, area.topLeft(), coverage, area);
    return true;
}

bool fillPolygon(QPainter& painter, const QPolygonF& polygon, const QBrush& brush) {
    const QTransform& toDevice = painter.transform();
    if (!painter.testRenderHint(QPainter::Antialiasing) || painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        toDevice.type() >= QTransform::TxProject)
        return false;
    const auto origin = brushOrigin(painter, brush);
    if (!origin) return false;
    const QPolygonF onDevice = toDevice.map(polygon);
    const QRect area = paintableArea(painter, onDevice.boundingRect().toAlignedRect());
    if (area.isEmpty()) return true;

    ScratchImage scratch(QSize(painter.device()->width(), painter.device()->height()));
    QImage& apart = scratch.image();
    uchar* bits = apart.bits();
    const qsizetype stride = apart.bytesPerLine();
    PolygonCoverage coverage(onDevice, area);
    BrushRows brushRow(brush, *origin, area);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* line = pixelRow(bits, stride, y);
        const QRgb* from = brushRow(y) - area.left();
        for (const auto& run : coverage.row(y)) {
            QRgb* out = line + run.x;
            const QRgb* in = from + run.x;
            if (run.alpha == 0) std::fill_n(out, run.count, QRgb(0));
            else if (run.alpha == 255) std::copy_n(in, run.count, out);
            else
                for (int i = 0; i < run.count; ++i) out[i] = byteMul(in[i], run.alpha);
        }
    }
    drawOnDevice(painter, area.topLeft(), apart, area);
    return true;
}

}  // namespace platform
