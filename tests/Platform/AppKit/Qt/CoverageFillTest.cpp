#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>

#include "Platform/AppKit/Qt/CoverageFill.h"
#include "Platform/AppKit/Qt/KeptShapes.h"
#include "Platform/AppKit/Qt/QtBackend.h"

using namespace platform;

namespace {

// Before any QApplication exists: never look for a display.
const bool offscreen = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);

void application() { QtBackend::install(); }

// What the fills go over: opaque and translucent pixels of every shade, so that any slip in the
// composition shows.
QImage underneath(QImage::Format format) {
    QImage image(120, 90, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = format == QImage::Format_RGB32 || (x / 7 + y / 5) % 3 ? 255 : (x * 37 + y * 11) % 256;
            image.setPixel(x, y, qPremultiply(qRgba((x * 13) % 256, (y * 29) % 256, (x * y) % 256, alpha)));
        }
    return image;
}

QPolygonF wave() {
    QPolygonF polygon;
    for (double x = 3.25; x < 110; x += 1) polygon << QPointF(x, 30 + 18 * std::sin(x / 11));
    polygon << QPointF(110, 85) << QPointF(3.25, 85);
    return polygon;
}

// A picture with translucent pixels, smaller than the fill so that it repeats.
QImage tile() {
    QImage image(37, 23, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qPremultiply(qRgba(x * 7, 200 - y * 5, 90, 60 + (x + y) * 3)));
    return image;
}

struct Case {
    std::string name;
    QBrush brush;
    QPointF brushOrigin;
    QTransform transform;
    QRegion clip;  // device pixels; empty: none
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
};

void prepare(QPainter& painter, const Case& c) {
    painter.setRenderHint(QPainter::Antialiasing);
    if (!c.clip.isEmpty()) painter.setClipRegion(c.clip);
    painter.setTransform(c.transform);
    painter.setBrushOrigin(c.brushOrigin);
}

void fillDirectly(QPainter& painter, const QBrush& brush) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawPolygon(wave());
}

}  // namespace

// The fill laid through its coverage leaves the very pixels the raster engine's own fill leaves:
// translucent colours and tiled pictures, clipped or not, moved or not.
TEST(CoverageFill, LeavesThePixelsOfTheEnginesOwnFill) {
    application();
    const QTransform moved = QTransform::fromTranslate(-4, 6);
    const QRegion twoParts = QRegion(10, 5, 40, 60) + QRegion(70, 20, 45, 50);
    const std::vector<Case> cases = {
        {"a nearly opaque colour", QColor(200, 243, 198, 204), {}, {}, {}},
        {"a faint colour", QColor(20, 40, 250, 5), {}, {}, {}},
        {"a colour between byte steps", QColor::fromRgbF(0.913f, 0.371f, 0.129f, 0.613f), {}, {}, {}},
        {"a colour, moved and clipped to a rectangle", QColor(239, 130, 127, 128), {}, moved, QRegion(8, 12, 90, 50)},
        {"a colour clipped to two parts", QColor(0, 227, 174, 77), {}, {}, twoParts},
        {"a colour over an opaque image", QColor(250, 10, 10, 140), {}, {}, {}, QImage::Format_RGB32},
        {"a picture at its origin", QBrush(tile()), {}, {}, {}},
        {"a picture repeating from an offset", QBrush(tile()), {5, -9}, {}, {}},
        {"a picture from half a pixel", QBrush(tile()), {-2.5, 3.5}, {}, {}},
        {"a picture, moved and clipped to two parts", QBrush(tile()), {-13, 4}, moved, twoParts},
    };
    for (const auto& c : cases) {
        QImage expected = underneath(c.format), actual = expected;
        {
            QPainter painter(&expected);
            prepare(painter, c);
            fillDirectly(painter, c.brush);
        }
        {
            QPainter painter(&actual);
            prepare(painter, c);
            const QRectF bounds = painter.combinedTransform().mapRect(wave().boundingRect());
            ASSERT_TRUE(fillThroughCoverage(painter, bounds, c.brush, fillDirectly)) << c.name;
        }
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) differing += expected.pixel(x, y) != actual.pixel(x, y);
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// What the engine keeps on the calling thread, or what this could not match, is left to the caller.
TEST(CoverageFill, LeavesToTheCallerWhatItCannotMatch) {
    application();
    const auto declines = [](const std::function<void(QPainter&)>& set, QBrush brush, QPaintDevice* device = nullptr) {
        QImage image = underneath(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(device ? device : &image);
        set(painter);
        return !fillThroughCoverage(painter, QRectF(0, 0, 120, 90), brush, fillDirectly);
    };
    const auto none = [](QPainter&) {};
    const QColor translucent(10, 20, 30, 100);
    EXPECT_TRUE(declines(none, QColor(10, 20, 30)));  // opaque
    EXPECT_TRUE(declines([](QPainter& p) { p.setOpacity(0.5); }, translucent));
    EXPECT_TRUE(declines([](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }, translucent));
    EXPECT_TRUE(declines([](QPainter& p) { p.translate(0.5, 0); }, QBrush(tile())));
    EXPECT_TRUE(declines([](QPainter& p) { p.scale(2, 2); }, QBrush(tile())));
    EXPECT_TRUE(declines(none, Qt::Dense4Pattern));
    QImage large(400, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&large);
    EXPECT_FALSE(fillThroughCoverage(painter, QRectF(0, 0, 400, 400), translucent, fillDirectly));
    painter.end();
    QImage other(120, 90, QImage::Format_RGB16);
    EXPECT_TRUE(declines(none, translucent, &other));
}

// A kept fill knows, row by row, where it covers pixels at all (none outside, its ends covered) and
// its longest run of wholly covered pixels (none in it less than opaque, no longer run of them).
TEST(KeptShapes, AFillKnowsWhereEachRowIsCoveredAtAllAndWholly) {
    application();
    QPainterPath ring;
    ring.addEllipse(QRectF(2.5, 3.25, 70, 55));
    ring.addEllipse(QRectF(20, 15, 30, 25));  // a hole: two stretches in the middle rows
    const auto shape = KeptShapes::fill(ring, QTransform::fromTranslate(10, 4), QPainter::Antialiasing);
    ASSERT_TRUE(shape && shape->opaqueRuns);
    ASSERT_EQ(int(shape->opaqueRuns->size()), shape->image.height());
    for (int y = 0; y < shape->image.height(); ++y) {
        const auto run = (*shape->opaqueRuns)[std::size_t(y)];
        int longest = 0, current = 0;
        for (int x = 0; x < shape->image.width(); ++x) {
            current = qAlpha(shape->image.pixel(x, y)) == 255 ? current + 1 : 0;
            longest = std::max(longest, current);
        }
        EXPECT_EQ(run.to - run.from, longest) << "row " << y;
        for (int x = run.from; x < run.to; ++x) ASSERT_EQ(qAlpha(shape->image.pixel(x, y)), 255) << "row " << y << " at " << x;
        for (int x = 0; x < shape->image.width(); ++x) {
            const bool outside = x < run.coveredFrom || x >= run.coveredTo;
            ASSERT_TRUE(!outside || qAlpha(shape->image.pixel(x, y)) == 0) << "row " << y << " at " << x;
        }
        if (run.coveredTo > run.coveredFrom) {
            EXPECT_GT(qAlpha(shape->image.pixel(run.coveredFrom, y)), 0) << "row " << y;
            EXPECT_GT(qAlpha(shape->image.pixel(run.coveredTo - 1, y)), 0) << "row " << y;
        }
    }
}
