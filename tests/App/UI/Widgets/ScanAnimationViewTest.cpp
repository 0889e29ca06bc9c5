#include "App/UI/Widgets/ScanAnimationView.h"

#include <gtest/gtest.h>

#include "Platform/AppKit/AnimationClock.h"
#include "Platform/Dispatch/ManualClock.h"

namespace sweepora {
namespace {

class ScanAnimationViewTest : public ::testing::Test {
protected:
    ScanAnimationViewTest() { platform::Clock::setDefaultClock(clock); }
    ~ScanAnimationViewTest() override { platform::Clock::setDefaultClock(nullptr); }
    void advance(double seconds) {
        clock->advance(std::chrono::duration_cast<platform::Clock::Duration>(std::chrono::duration<double>(seconds)));
        platform::AnimationClock::update();
    }
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<ScanAnimationView> ring = std::make_shared<ScanAnimationView>(platform::Rect{0, 0, 200, 200});
};

// One eased step at a time; what is reported meanwhile waits, and only the latest counts.
TEST_F(ScanAnimationViewTest, StepsMergeWhatArrivesWhileOneRuns) {
    ring->origianDraw({0, 0, 200, 200}, {platform::Color::white(), platform::Color::black()}, 10, 90);
    EXPECT_EQ(ring->shownFraction(), 0);
    advance(0);  // the arming step of no length ends
    ring->start(0.25f, false);
    ring->start(0.5f, false);  // waits
    ring->start(0.6f, false);  // replaces the waiting value
    advance(1.01);
    EXPECT_NEAR(ring->shownFraction(), 0.25, 1e-6);
    advance(1.01);
    EXPECT_NEAR(ring->shownFraction(), 0.6, 1e-6);
    ring->start(0, true);
    advance(0);
    EXPECT_EQ(ring->shownFraction(), 0);
    // A rebuilt ring shows the running scan's fraction at once, and fills at once on restart.
    ring->origianDraw({0, 0, 200, 200}, {platform::Color::white()}, 10, 90);
    ring->showAtOnce(0.4f);
    advance(0);
    EXPECT_NEAR(ring->shownFraction(), 0.4, 1e-6);
    ring->restart();
    advance(0);
    EXPECT_NEAR(ring->shownFraction(), 1.0, 1e-6);
}

}  // namespace
}  // namespace sweepora
