/*
 * Draws the two wing views into a recording context and compares the clip, the gradient and the
 * outline bounds with fixed coordinates.
 */
#include "App/UI/Widgets/ScanWingViews.h"

#include <gtest/gtest.h>

#include "Platform/AppKit/GraphicsContext.h"

namespace sweepora {
namespace {

using Kind = platform::RecordingGraphicsContext::Kind;

// Each wing paints its gradient only through its own outline, where it lies whatever the view's size.
TEST(ScanWingViewsTest, EachWingIsItsGradientClippedToItsBand) {
    auto left = std::make_shared<LeftScanView>(platform::Rect{0, 0, 137, 137});
    auto right = std::make_shared<RightScanView>(platform::Rect{0, 0, 40, 60});
    const auto leftBounds = left->outline().controlPointBounds();
    const auto rightBounds = right->outline().controlPointBounds();
    EXPECT_NEAR(leftBounds.minX(), -0.03, 1e-9);
    EXPECT_NEAR(leftBounds.maxX(), 137.12, 1e-9);
    EXPECT_NEAR(leftBounds.minY(), -0.28, 1e-9);
    EXPECT_NEAR(leftBounds.maxY(), 137.11, 1e-9);
    EXPECT_NEAR(rightBounds.minX(), -0.12, 1e-9);
    EXPECT_NEAR(rightBounds.maxY(), 274.28, 1e-9);
    // The right band begins at about the height where the left one ends, 137, and so lies wholly
    // above its own view, which is 60 points high.
    EXPECT_NEAR(rightBounds.minY(), 136.89, 1e-9);
    const auto rightOutline = right->outline();
    const auto& first = rightOutline.elements().front();
    EXPECT_EQ(first.type, platform::BezierPath::ElementType::moveTo);
    EXPECT_NEAR(first.points[0].y, 273.98, 1e-9);

    // The gradients run in opposite directions: left from 0 to 137, right from 137 back to 0.
    for (const auto& [wing, from, to] : {std::tuple<ScanWingView*, double, double>{left.get(), 0, 137},
                                         std::tuple<ScanWingView*, double, double>{right.get(), 137, 0}}) {
        platform::RecordingGraphicsContext context;
        wing->displayInto(context);
        const auto& records = context.records();
        ASSERT_EQ(records.size(), 2u);
        // The clip has to come first, as it limits only what is drawn after it.
        EXPECT_EQ(records[0].kind, Kind::clip);
        EXPECT_EQ(records[0].path, wing->outline());
        EXPECT_EQ(records[1].kind, Kind::fillGradient);
        EXPECT_EQ(records[1].rect, wing->outline().controlPointBounds());
        EXPECT_EQ(records[1].color, wing->gradientColor);
        EXPECT_NEAR(wing->gradientStart().x, from, 1e-9);
        EXPECT_NEAR(wing->gradientEnd().x, to, 1e-9);
    }
    // The initial colours are translucent; a new one waits for the next redraw.
    EXPECT_DOUBLE_EQ(left->gradientColor.alpha, 0.6);
    EXPECT_DOUBLE_EQ(left->gradientColor2.alpha, 0.6);
    platform::RecordingGraphicsContext context;
    left->displayInto(context);
    left->gradientColor = platform::Color::redColor();
    // Assigning the colour does not mark the view for display, so whoever changes it has to ask
    // for the redraw.
    EXPECT_FALSE(left->needsDisplay());
    // Emptied so that the last record can come only from the second pass.
    context.clear();
    left->displayInto(context);
    EXPECT_EQ(context.records().back().color, platform::Color::redColor());
}

}  // namespace
}  // namespace sweepora
