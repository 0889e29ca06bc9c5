#pragma once
// How much of each pixel an even-odd polygon covers, for the pixels of one area: the exact area of
// the pixel inside the outline, to 1/256 of a pixel, as the raster engine antialiases. Worked out in
// whole numbers, each pixel's coverage depends on the polygon alone, never on the area asked for,
// so a part repainted on its own matches the whole picture. It spares the engine's rasterizer, which
// traces every edge into every row wherever the clip lets it paint.
#include <QPolygonF>
#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class PolygonCoverage {
public:
    // A run of pixels of one coverage, 0 (none) to 255 (whole), from device column `x`.
    struct Run {
        int x, count;
        std::uint8_t alpha;
    };
    // `onDevice`: the polygon in device pixels, closed from its last point to its first.
    PolygonCoverage(const QPolygonF& onDevice, const QRect& area);
    ~PolygonCoverage();
    PolygonCoverage(const PolygonCoverage&) = delete;
    PolygonCoverage& operator=(const PolygonCoverage&) = delete;
    // The runs that make up row `y` of the area, left to right; rows are asked for from the top down.
    const std::vector<Run>& row(int y);

private:
    struct Edge {
        std::int64_t x0, y0, x1, y1;  // 1/256 pixel, y0 < y1
        int direction;                 // +1 drawn downwards, -1 upwards
    };
    // What the edges leave in one band of rows: per pixel they cross, the signed height they climb
    // in it and that height weighed by where they cross it; per row, what they climb left of the area.
    void rasterizeBand(int top);
    void piece(int rowInBand, std::int64_t xa, std::int64_t ya, std::int64_t xb, std::int64_t yb, int direction);
    inline void cell(int rowInBand, std::int64_t column, int climb, std::int64_t across);

    struct Cell {
        int column;  // in the area
        std::int32_t climb, weighed;
    };
    // A band's cells, row by row, kept between fills for their storage.
    struct Cells {
        std::vector<std::vector<Cell>> rows;
        std::vector<std::int32_t> climbLeft;
    };
    static std::vector<std::unique_ptr<Cells>>& spareCells();
    static std::unique_ptr<Cells> takeCells();

    QRect area_;
    std::vector<Edge> edges_;
    int bandTop_ = 0, bandRows_ = 0;
    std::unique_ptr<Cells> cells_;
    std::vector<Run> runs_;
};

}  // namespace platform
