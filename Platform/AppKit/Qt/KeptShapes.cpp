/*
 * Rasterizes a filled or stroked path into a small image and hands out copies of the kept result.
 * Fills and strokes share one lookup and one store, told apart by whether a pen is present. A miss
 * measures the device bounds, refuses empty or very large ones, draws the shape and, for a fill,
 * scans each row for its covered and opaque pixels.
 */
#include "Platform/AppKit/Qt/KeptShapes.h"

#include <cmath>
#include <vector>

#include "Platform/AppKit/Qt/RecentlyUsed.h"

namespace platform {

namespace {

// All that decides the pixels, followed by the shape made from it. The transform includes the
// position, so a shape that moves is a new entry.
struct Entry {
    QPainterPath path;
    QTransform toDevice;
    std::optional<QPen> pen;
    QPainter::RenderHints hints;
    KeptShape shape;
};

// A row with alphas 0, 128, 255, 255, 90, 0 gives covered [1, 5) and opaque [2, 4). A clear row
// gives an empty covered range at the image's width.
std::vector<KeptShape::Run> opaqueRuns(const QImage& coverage) {
    const int width = coverage.width();
    std::vector<KeptShape::Run> runs(std::size_t(coverage.height()));
    for (int y = 0; y < coverage.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
        auto& longest = runs[std::size_t(y)];
        int first = 0, last = width;
        while (first < width && qAlpha(line[first]) == 0) ++first;
        while (last > first && qAlpha(line[last - 1]) == 0) --last;
        longest.coveredFrom = first, longest.coveredTo = last;
        for (int x = first; x < last;) {
            int end = x;
            while (end < last && qAlpha(line[end]) == 255) ++end;
            // Strictly longer, so the first of two equal runs is kept.
            if (end - x > longest.to - longest.from) longest.from = x, longest.to = end;
            // The pixel at `end` has just failed the test, or lies past the range, so the scan can
            // skip it.
            x = end + 1;
        }
    }
    return runs;
}
// Larger shapes (a rounded page) would hold megabytes each; they are drawn in place.
constexpr qint64 largestKeptArea = 512 * 512;

std::optional<KeptShape> find(const QPainterPath& path, const QTransform& toDevice, const std::optional<QPen>& pen,
                      QPainter::RenderHints hints) {
    static RecentlyUsed<Entry, 16> recent;
    const auto same = [&](const Entry& e) { return e.hints == hints && e.toDevice == toDevice && e.pen == pen && e.path == path; };
    if (const Entry* kept = recent.find(same)) return kept->shape;
    // Half a width and a miter's reach, scaled as the pen is, and antialiasing's pixel.
    const double reach = (pen ? pen->widthF() * std::sqrt(std::abs(toDevice.determinant())) : 0) + 2;
    const QRect bounds = toDevice.map(path).controlPointRect().adjusted(-reach, -reach, reach, reach).toAlignedRect();
    // The area counts, not the sides: 1024 by 256 is still kept. The product is taken in 64 bits
    // so that huge bounds cannot overflow it.
    if (bounds.isEmpty() || qint64(bounds.width()) * bounds.height() > largestKeptArea) return std::nullopt;
    Entry made{path, toDevice, pen, hints, {QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied), bounds.topLeft(), {}}};
    made.shape.image.fill(Qt::transparent);
    {
        QPainter paint(&made.shape.image);
        paint.setRenderHints(hints);
        // A whole-pixel shift: the rasterizer meets the same fractions as in place.
        paint.setTransform(toDevice * QTransform::fromTranslate(-bounds.left(), -bounds.top()));
        if (pen) paint.strokePath(path, *pen);
        else paint.fillPath(path, Qt::white);
    }
    // Strokes leave this pointer null. The scan comes after the painter's block has closed, when
    // drawing into the image has ended.
    if (!pen) made.shape.opaqueRuns = std::make_shared<const std::vector<KeptShape::Run>>(opaqueRuns(made.shape.image));
    return recent.add(std::move(made)).shape;
}

}  // namespace

std::optional<KeptShape> KeptShapes::fill(const QPainterPath& path, const QTransform& toDevice, QPainter::RenderHints hints) {
    return find(path, toDevice, std::nullopt, hints);
}

std::optional<KeptShape> KeptShapes::stroke(const QPainterPath& path, const QTransform& toDevice, const QPen& pen,
                                    QPainter::RenderHints hints) {
    return find(path, toDevice, pen, hints);
}

}  // namespace platform
