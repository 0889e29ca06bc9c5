#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Platform/AppKit/Qt/RegionUnion.h"

using namespace platform;

namespace {

QRegion unitedOneByOne(const std::vector<QRect>& rects) {
    QRegion region;
    for (const QRect& r : rects) region |= r;
    return region;
}

}  // namespace

// The region must be the one the toolkit would build: its operations trust the form it is given.
TEST(RegionUnion, EqualsTheRegionUnitedRectangleByRectangle) {
    const std::vector<std::vector<QRect>> fixed{
        {},
        {QRect()},
        {QRect(0, 0, 10, 10)},
        {QRect(0, 0, 10, 10), QRect(10, 0, 5, 10)},              // side by side: one rectangle
        {QRect(0, 0, 10, 10), QRect(0, 10, 10, 5)},              // one above the other: one
        {QRect(0, 0, 10, 10), QRect(5, 5, 10, 10)},              // overlapping
        {QRect(0, 0, 30, 30), QRect(10, 10, 5, 5)},              // one inside the other
        {QRect(0, 0, 4, 20), QRect(10, 0, 4, 20), QRect(2, 5, 10, 2)},  // a bridge between two
        {QRect(-5, -5, 3, 3), QRect(50, 60, 2, 1), QRect()},     // apart, and an empty one
    };
    for (const auto& rects : fixed) EXPECT_EQ(unionOf(rects), unitedOneByOne(rects)) << rects.size() << " rectangles";

    // Runs of small boxes along a curve, as a moving outline leaves them, and scattered ones.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> at(0, 60), size(1, 12), count(1, 40);
    for (int round = 0; round < 300; ++round) {
        std::vector<QRect> rects(std::size_t(count(random)));
        for (auto& r : rects) r = QRect(at(random), at(random), size(random), size(random));
        const QRegion expected = unitedOneByOne(rects);
        const QRegion got = unionOf(rects);
        ASSERT_EQ(got, expected) << "round " << round;
        ASSERT_EQ(got.boundingRect(), expected.boundingRect());
        // It stays a region the toolkit can work on.
        ASSERT_EQ(got.subtracted(expected), QRegion());
        ASSERT_EQ(got.united(QRect(0, 0, 80, 80)), QRegion(0, 0, 80, 80));
    }
}
