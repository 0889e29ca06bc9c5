#include "Platform/AppKit/Qt/PolygonCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

constexpr std::int64_t one = 256;  // a pixel, in the units the outline is traced in
constexpr int bandRows = 64;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    if (b < 0) a = -a, b = -b;
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The pixel a position in 1/256 pixel lies in (the shift rounds down, below zero too).
std::int64_t pixelOf(std::int64_t v) { return v >> 8; }

// To the nearest 1/256 pixel, halves up.
std::int64_t fixed(double v) {
    const double t = v * double(one) + 0.5;
    const auto i = std::int64_t(t);
    return i - (double(i) > t);
}

// The even-odd coverage of twice the signed area a pixel holds, in 1/(2*256*256) of a pixel.
std::uint8_t alphaOf(std::int64_t doubledArea) {
    std::int64_t c = (std::abs(doubledArea) >> 9) & 511;
    if (c > one) c = 2 * one - c;
    return std::uint8_t(std::min<std::int64_t>(c, 255));
}

}  // namespace

std::vector<std::unique_ptr<PolygonCoverage::Cells>>& PolygonCoverage::spareCells() {
    thread_local std::vector<std::unique_ptr<Cells>> spare;
    return spare;
}

std::unique_ptr<PolygonCoverage::Cells> PolygonCoverage::takeCells() {
    auto& spare = spareCells();
    if (spare.empty()) return std::make_unique<Cells>();
    auto taken = std::move(spare.back());
    spare.pop_back();
    return taken;
}

PolygonCoverage::PolygonCoverage(const QPolygonF& onDevice, const QRect& area) : area_(area), cells_(takeCells()) {
    const qsizetype n = onDevice.size();
    edges_.reserve(std::size_t(n));
    if (n == 0) return;
    std::int64_t x0 = fixed(onDevice.back().x()), y0 = fixed(onDevice.back().y());
    for (const QPointF& p : onDevice) {
        const std::int64_t x1 = fixed(p.x()), y1 = fixed(p.y());
        // A level edge climbs nothing.
        if (y0 < y1) edges_.push_back({x0, y0, x1, y1, 1});
        else if (y0 > y1) edges_.push_back({x1, y1, x0, y0, -1});
        x0 = x1, y0 = y1;
    }
    bandTop_ = area.top();
}

PolygonCoverage::~PolygonCoverage() { spareCells().push_back(std::move(cells_)); }

void PolygonCoverage::rasterizeBand(int top) {
    bandTop_ = top;
    bandRows_ = std::min(bandRows, area_.bottom() + 1 - top);
    auto& rows = cells_->rows;
    // Rows keep their storage from fill to fill.
    if (rows.size() < std::size_t(bandRows_)) rows.resize(std::size_t(bandRows_));
    for (int i = 0; i < bandRows_; ++i) rows[std::size_t(i)].clear();
    cells_->climbLeft.assign(std::size_t(bandRows_), 0);
    const int last = top + bandRows_ - 1;
    for (const Edge& e : edges_) {
        const std::int64_t firstRow = std::max<std::int64_t>(pixelOf(e.y0), top);
        const std::int64_t lastRow = std::min<std::int64_t>(pixelOf(e.y1 - 1), last);
        // Where the edge crosses a row's top or bottom, worked out the same for either row.
        const auto xAt = [&e](std::int64_t y) {
            if (y == e.y0 || e.x0 == e.x1) return e.x0;
            if (y == e.y1) return e.x1;
            return e.x0 + floorDiv((y - e.y0) * (e.x1 - e.x0), e.y1 - e.y0);
        };
        std::int64_t ya = std::max(e.y0, firstRow * one), xa = xAt(ya);
        for (std::int64_t r = firstRow; r <= lastRow; ++r) {
            const std::int64_t yb = std::min(e.y1, (r + 1) * one), xb = xAt(yb);
            piece(int(r - top), xa, ya, xb, yb, e.direction);
            ya = yb, xa = xb;
        }
    }
}

void PolygonCoverage::cell(int rowInBand, std::int64_t column, int climb, std::int64_t across) {
    if (climb == 0) return;
    const std::int64_t j = column - area_.left();
    if (j < 0) {
        cells_->climbLeft[std::size_t(rowInBand)] += climb;
        return;
    }
    if (j >= area_.width()) return;
    cells_->rows[std::size_t(rowInBand)].push_back({int(j), climb, std::int32_t(climb * across)});
}

// A piece of an edge inside one row, cut where it crosses from one pixel to the next.
void PolygonCoverage::piece(int rowInBand, std::int64_t xa, std::int64_t ya, std::int64_t xb, std::int64_t yb, int direction) {
    // The pixels the piece passes through: an end on the line between two lies in the one beside
    // the piece (most pieces of a traced curve run from one such line to the next).
    const std::int64_t ca = pixelOf(xb < xa ? xa - 1 : xa), cb = pixelOf(xb > xa ? xb - 1 : xb);
    const std::int64_t left = area_.left(), right = area_.right() + 1;
    if (std::min(ca, cb) >= right) return;
    if (std::max(ca, cb) < left) {
        cells_->climbLeft[std::size_t(rowInBand)] += int(direction * (yb - ya));
        return;
    }
    if (ca == cb) return cell(rowInBand, ca, int(direction * (yb - ya)), xa + xb - 2 * ca * one);
    const std::int64_t step = ca < cb ? 1 : -1;
    std::int64_t x = xa, y = ya;
    for (std::int64_t c = ca;; c += step) {
        std::int64_t nx = xb, ny = yb;
        if (c != cb) {
            nx = step > 0 ? (c + 1) * one : c * one;
            ny = ya + floorDiv((nx - xa) * (yb - ya), xb - xa);
        }
        cell(rowInBand, c, int(direction * (ny - y)), x + nx - 2 * c * one);
        if (c == cb) break;
        x = nx, y = ny;
    }
}

const std::vector<PolygonCoverage::Run>& PolygonCoverage::row(int y) {
    if (y < bandTop_ || y >= bandTop_ + bandRows_) rasterizeBand(y);
    const std::size_t i = std::size_t(y - bandTop_);
    const int width = area_.width();
    runs_.clear();
    const auto add = [this](int x, int count, std::uint8_t alpha) {
        if (count > 0) runs_.push_back({x, count, alpha});
    };
    // Past a pixel, all an edge climbed in it covers the pixels to its right wholly.
    std::int64_t climbed = cells_->climbLeft[i];
    auto& cells = cells_->rows[i];
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.column < b.column; });
    int x = 0;
    for (auto k = cells.begin(); k != cells.end();) {
        const int j = k->column;
        std::int64_t climb = 0, weighed = 0;
        for (; k != cells.end() && k->column == j; ++k) climb += k->climb, weighed += k->weighed;
        add(area_.left() + x, j - x, alphaOf(2 * one * climbed));
        climbed += climb;
        add(area_.left() + j, 1, alphaOf(2 * one * climbed - weighed));
        x = j + 1;
    }
    add(area_.left() + x, width - x, alphaOf(2 * one * climbed));
    return runs_;
}

}  // namespace platform
