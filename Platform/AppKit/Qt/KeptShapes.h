#pragma once
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QTransform>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// A rounded layer clips to the same outline and strokes the same border on every repaint: each is
// rasterized once, into an image of its own bounds, and the last few are kept. Qt rasterizes a path
// the same under any whole-pixel offset, so the kept image holds the very pixels a fill or stroke
// made in place would (composited over what is below by the same rule). Nothing when the shape is
// too large to keep.
struct KeptShape {
    // Of a row of the image: the pixels covered at all, [coveredFrom, coveredTo), and the longest
    // run of wholly covered ones, [from, to).
    struct Run {
        int coveredFrom = 0, coveredTo = 0;
        int from = 0, to = 0;
    };
    QImage image;  // premultiplied: the fill's coverage in white, or the stroke in its colour
    QPoint topLeft;  // where the image's first pixel lands on the device
    std::shared_ptr<const std::vector<Run>> opaqueRuns;  // of a fill, one per row
};

class KeptShapes {
public:
    // `path` placed on the device by `toDevice`, as a painter with that transform would draw it.
    // A copy (its image shared): drawing what it clips may keep other shapes meanwhile.
    static std::optional<KeptShape> fill(const QPainterPath& path, const QTransform& toDevice, QPainter::RenderHints hints);
    static std::optional<KeptShape> stroke(const QPainterPath& path, const QTransform& toDevice, const QPen& pen,
                                           QPainter::RenderHints hints);
};

}  // namespace platform
