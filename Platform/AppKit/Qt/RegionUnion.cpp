#include "Platform/AppKit/Qt/RegionUnion.h"

#include <algorithm>

namespace platform {

namespace {

struct Span {
    int left, end;  // columns [left, end)
    friend bool operator==(const Span&, const Span&) = default;
};

// The columns the rectangles (sorted by their left edge) cover in the rows [top, end), joined where
// they touch or overlap.
void spansIn(const std::vector<QRect>& byLeft, int top, int end, std::vector<Span>& spans) {
    spans.clear();
    for (const QRect& r : byLeft) {
        if (r.top() > top || r.bottom() + 1 < end) continue;
        if (!spans.empty() && r.left() <= spans.back().end) spans.back().end = std::max(spans.back().end, r.right() + 1);
        else spans.push_back({r.left(), r.right() + 1});
    }
}

}  // namespace

QRegion unionOf(const std::vector<QRect>& rects) {
    std::vector<QRect> byLeft;
    byLeft.reserve(rects.size());
    std::vector<int> edges;
    edges.reserve(2 * rects.size());
    for (const QRect& r : rects) {
        if (r.isEmpty()) continue;
        byLeft.push_back(r);
        edges.push_back(r.top());
        edges.push_back(r.bottom() + 1);
    }
    std::sort(byLeft.begin(), byLeft.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // The region's own form: bands of rows cut alike, from the top, each cut left to right into
    // rectangles that neither touch nor overlap, and no band cut as the one right above it.
    std::vector<QRect> banded;
    banded.reserve(4 * byLeft.size());
    std::vector<Span> spans, above;
    spans.reserve(byLeft.size());
    above.reserve(byLeft.size());
    std::size_t aboveFrom = 0;
    int aboveEnd = 0;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        spansIn(byLeft, edges[i], edges[i + 1], spans);
        if (spans.empty()) continue;
        if (!banded.empty() && aboveEnd == edges[i] && spans == above) {
            for (std::size_t k = aboveFrom; k < banded.size(); ++k) banded[k].setBottom(edges[i + 1] - 1);
        } else {
            aboveFrom = banded.size();
            for (const Span& s : spans) banded.emplace_back(s.left, edges[i], s.end - s.left, edges[i + 1] - edges[i]);
            std::swap(above, spans);
        }
        aboveEnd = edges[i + 1];
    }
    QRegion region;
    region.setRects(banded.data(), int(banded.size()));
    return region;
}

}  // namespace platform
