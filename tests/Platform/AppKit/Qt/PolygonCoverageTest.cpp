#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include "Platform/AppKit/Qt/CoverageFill.h"
#include "Platform/AppKit/Qt/PolygonCoverage.h"
#include "Platform/AppKit/Qt/QtBackend.h"

using namespace platform;

namespace {

const bool offscreen = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);

// The coverage of every pixel of `area`, row after row.
std::vector<int> coverageOf(const QPolygonF& polygon, const QRect& area) {
    PolygonCoverage coverage(polygon, area);
    std::vector<int> alphas;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int x = area.left();
        for (const auto& run : coverage.row(y)) {
            EXPECT_EQ(run.x, x) << "row " << y;
            alphas.insert(alphas.end(), std::size_t(run.count), run.alpha);
            x += run.count;
        }
        EXPECT_EQ(x, area.right() + 1) << "row " << y;
    }
    return alphas;
}

// The raster engine's own antialiased fill of the polygon, as coverage.
QImage enginesFill(const QPolygonF& polygon, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(polygon);
    return image;
}

QPolygonF wave(double phase, double bottom = 85) {
    QPolygonF polygon;
    polygon << QPointF(0, bottom - 10);
    for (double x = 1e-6; x < 100; x += 1) polygon << QPointF(x, 40 + 20 * std::sin(x * 0.026 - phase));
    polygon << QPointF(100, 45) << QPointF(100, bottom) << QPointF(0, bottom);
    return polygon;
}

QPolygonF star() {
    QPolygonF polygon;
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 4 * M_PI / 5;
        polygon << QPointF(60 + 40 * std::cos(a), 50 + 40 * std::sin(a));
    }
    return polygon;
}

}  // namespace

// Coverage is the part of the pixel inside the outline: whole inside, none outside, and the exact
// share where an edge crosses, as the engine antialiases; a pixel covered twice is outside.
TEST(PolygonCoverage, IsThePartOfEachPixelInsideTheOutline) {
    const QPolygonF box{QPointF(2.25, 1.5), QPointF(7.5, 1.5), QPointF(7.5, 4.75), QPointF(2.25, 4.75)};
    const QRect area(0, 0, 10, 6);
    const auto alphas = coverageOf(box, area);
    const auto share = [](double from, double to, int pixel) { return std::clamp(std::min(to, pixel + 1.0) - std::max(from, double(pixel)), 0.0, 1.0); };
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const double expected = std::min(255.0, 256 * share(2.25, 7.5, x) * share(1.5, 4.75, y));
            EXPECT_NEAR(alphas[std::size_t(y * area.width() + x)], expected, 1) << x << "," << y;
        }
    const QRect whole(0, 0, 120, 100);
    const auto starred = coverageOf(star(), whole);
    EXPECT_EQ(starred[std::size_t(50 * 120 + 60)], 0) << "the middle of the star, inside two of its points";
    EXPECT_EQ(starred[std::size_t(30 * 120 + 60)], 255);
}

// The same as the engine's own fill to within a few steps of 255 (the engine places points to 1/64 of
// a pixel, this to 1/256): rising and falling edges, steep and flat, in several bands of rows.
TEST(PolygonCoverage, MatchesTheEnginesFillWithinAFewSteps) {
    for (const auto& [name, polygon] : {std::pair<std::string, QPolygonF>{"a wave", wave(0.3)},
                                        {"a tall wave", wave(1.7, 190)},
                                        {"a star", star()},
                                        {"a moved wave", wave(2.2).translated(-30.4, 7.8)}}) {
        const QImage engine = enginesFill(polygon, {120, 200});
        const QRect area(0, 0, 120, 200);
        const auto alphas = coverageOf(polygon, area);
        int most = 0;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                most = std::max(most, std::abs(alphas[std::size_t(y * area.width() + x)] - qAlpha(engine.pixel(x, y))));
        EXPECT_LE(most, 3) << name;
    }
}

// A pixel's coverage depends on the polygon alone: any part asked for on its own, cut through edges,
// past the polygon's left or in bands of its own, gives the pixels of the whole, as do rows asked for
// with others passed over.
TEST(PolygonCoverage, APartAskedForAloneGivesThePixelsOfTheWhole) {
    const QPolygonF polygon = wave(0.9, 170);
    const QRect whole(-5, -3, 120, 180);
    const auto all = coverageOf(polygon, whole);
    for (const QRect part : {QRect(30, 20, 17, 40), QRect(60, 0, 60, 120), QRect(-5, 150, 33, 27), QRect(99, 60, 3, 100),
                             QRect(44, 38, 1, 1)}) {
        const auto some = coverageOf(polygon, part);
        int differing = 0;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                differing += some[std::size_t(y * part.width() + x)] !=
                             all[std::size_t((part.top() + y - whole.top()) * whole.width() + part.left() + x - whole.left())];
        EXPECT_EQ(differing, 0) << part.x() << "," << part.y() << " " << part.width() << "x" << part.height();
    }
    // Rows passed over, and a fill left partway, leave nothing behind for the rows and fills after.
    {
        PolygonCoverage skipping(polygon, whole);
        for (int y = whole.top(); y <= whole.bottom(); y += 3) {
            const auto& runs = skipping.row(y);
            std::vector<int> row;
            for (const auto& run : runs) row.insert(row.end(), std::size_t(run.count), run.alpha);
            const auto from = all.begin() + (y - whole.top()) * whole.width();
            EXPECT_TRUE(std::equal(row.begin(), row.end(), from, from + whole.width())) << "row " << y;
            if (y > 100) break;
        }
    }
    EXPECT_EQ(coverageOf(polygon, whole), all);
}

// A colour or a picture filled so lands as the engine's own fill would, to within a few steps, and
// only inside the painter's clip.
TEST(PolygonCoverage, AFillLandsAsTheEnginesWithinItsClip) {
    QtBackend::install();
    QImage tile(13, 9, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x) tile.setPixel(x, y, qPremultiply(qRgba(x * 19, 200 - y * 20, 90, 90 + x * 10)));
    const QRegion clip = QRegion(10, 5, 40, 60) + QRegion(70, 20, 45, 50);
    for (const auto& [name, brush] : {std::pair<std::string, QBrush>{"a translucent colour", QColor(200, 243, 198, 204)},
                                      {"an opaque colour", QColor(20, 40, 250)},
                                      {"a picture", QBrush(tile)}}) {
        QImage under(120, 100, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < under.height(); ++y)
            for (int x = 0; x < under.width(); ++x) under.setPixel(x, y, qPremultiply(qRgba(x * 2, y * 2, 128, (x + y) % 2 ? 255 : 120)));
        QImage expected = under, actual = under;
        for (QImage* image : {&expected, &actual}) {
            QPainter painter(image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setClipRegion(clip);
            painter.translate(3, -2);
            if (image == &actual) {
                ASSERT_TRUE(fillPolygon(painter, wave(0.4), brush)) << name;
                continue;
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(brush);
            painter.drawPolygon(wave(0.4));
        }
        int most = 0, outside = 0;
        for (int y = 0; y < under.height(); ++y)
            for (int x = 0; x < under.width(); ++x) {
                const QRgb a = expected.pixel(x, y), b = actual.pixel(x, y);
                most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                                 std::abs(qAlpha(a) - qAlpha(b))});
                outside += !clip.contains(QPoint(x, y)) && b != under.pixel(x, y);
            }
        EXPECT_LE(most, 3) << name;
        EXPECT_EQ(outside, 0) << name;
    }
}
