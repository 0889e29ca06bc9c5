#include <gtest/gtest.h>

#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/Qt/PaintExtents.h"
#include "Platform/AppKit/Qt/QtConversions.h"

using namespace platform;

namespace {

struct PathCase {
    std::string name;
    BezierPath path;
};

BezierPath build(const std::function<void(BezierPath&)>& steps) {
    BezierPath path;
    steps(path);
    return path;
}

// Qt keeps some points of a path and drops others (a move followed by a move, a line to the point
// it stands on, the origin a path starts from when it begins with a line): the bounds must be over
// exactly the ones it keeps, to the last bit, under any placement.
TEST(PaintExtents, BoundsOfAPathAreQtsOwnToTheLastBit) {
    static const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<PathCase> paths = {
        {"empty", {}},
        {"one move", build([](auto& p) { p.moveTo({7.3, -2.1}); })},
        {"starts with a line", build([](auto& p) { p.lineTo({5.5, 9.25}); })},
        {"line to the origin first", build([](auto& p) { p.lineTo({0, 0}); p.moveTo({3, 3}); })},
        {"a move replaces a move", build([](auto& p) { p.moveTo({-50, -50}); p.moveTo({1, 2}); p.lineTo({3.7, 4.1}); })},
        {"a line to the same point keeps the move replaceable",
         build([](auto& p) { p.moveTo({-40, 90}); p.lineTo({-40, 90}); p.moveTo({1, 1}); p.lineTo({2, 2}); })},
        {"trailing move", build([](auto& p) { p.moveTo({0.5, 0.5}); p.lineTo({2, 3}); p.moveTo({80.3, -7}); })},
        {"close then line", build([](auto& p) { p.moveTo({1, 1}); p.lineTo({9, 1}); p.lineTo({9, 9}); p.closePath(); p.lineTo({1, 1}); p.moveTo({60, 60}); })},
        {"close then move", build([](auto& p) { p.moveTo({1, 1}); p.lineTo({4, 2}); p.moveTo({-9, -9}); p.closePath(); p.moveTo({3, 3}); })},
        {"a lone move closed", build([](auto& p) { p.moveTo({-30, 12}); p.closePath(); p.lineTo({-30, 12}); p.moveTo({2, 2}); })},
        {"only a close", build([](auto& p) { p.closePath(); })},
        {"points that are not numbers", build([](auto& p) { p.moveTo({nan, 3}); p.lineTo({2, 2}); p.lineTo({4, nan}); p.lineTo({6.2, 1.1}); })},
        {"nearly the same point", build([](auto& p) { p.moveTo({1, 1}); p.lineTo({3, 3}); p.lineTo({3 + 1e-13, 3}); })},
        {"nearly closed", build([](auto& p) { p.moveTo({1, 1}); p.lineTo({3, 3}); p.lineTo({1 + 1e-13, 1}); p.closePath(); })},
        {"curves", build([](auto& p) { p.moveTo({0, 0}); p.curveTo({10, 0}, {3, 20}, {7, -20}); })},
        {"oval", BezierPath::oval({2.5, 3.5, 40, 30})},
        {"wave", build([](auto& p) {
             p.moveTo({0, 21.37});
             for (double x = 0; x <= 100; x += 2.5) p.lineTo({x, 20 + 4 * std::sin(x / 7.3)});
             p.lineTo({100, 0});
             p.lineTo({0, 0});
             p.lineTo({0, 21.37});
         })},
    };
    const std::vector<std::pair<std::string, QTransform>> placements = {
        {"none", QTransform()},
        {"moved", QTransform::fromTranslate(170.3, 41.7)},
        {"flipped", QTransform(1, 0, 0, -1, 12.5, 600)},
        {"scaled", QTransform(2, 0, 0, -2, 3.3, 400.1)},
        {"turned", QTransform().translate(50, 50).rotate(33).scale(1.5, 1.5)},
        {"in perspective", QTransform(1, 0, 0.001, 0, 1, 0.002, 5, 5, 1)},
    };
    for (const auto& [name, path] : paths)
        for (const auto& [placed, toDevice] : placements) {
            const QRectF qt = toDevice.map(toQPath(path)).boundingRect();
            const QRectF ours = PaintExtents::pathBounds(path, toDevice);
            SCOPED_TRACE(name + ", " + placed);
            EXPECT_EQ(ours.x(), qt.x());
            EXPECT_EQ(ours.y(), qt.y());
            EXPECT_EQ(ours.width(), qt.width());
            EXPECT_EQ(ours.height(), qt.height());
        }
}

}  // namespace
