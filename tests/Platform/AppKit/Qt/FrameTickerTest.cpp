/*
 * Lets the installed backend run idle, then adds a short opacity animation and processes events
 * until its stop callback reports that it finished or two seconds pass.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/Qt/QtBackend.h"

namespace platform {
namespace {

const bool offscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 1), true);

// The backend's frame ticker sleeps while nothing animates and wakes for an animation added later.
TEST(FrameTickerTest, AnAnimationAddedAfterAnIdleSpellStillEnds) {
    QtBackend::install();
    const auto idleUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (std::chrono::steady_clock::now() < idleUntil) QtBackend::processEvents();

    const auto layer = Layer::make();
    Animation fade;
    fade.keyPath = "opacity";
    fade.fromValue = 0;
    fade.toValue = 1;
    fade.duration = 0.05;
    bool ended = false;
    // Takes the value of `finished`, so an animation stopped early leaves `ended` false and the
    // test fails at the deadline.
    fade.didStop = [&](bool finished) { ended = finished; };
    layer->addAnimation(fade, "fade");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        QtBackend::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(ended);
    // Reached even if the expectation above fails, since EXPECT_TRUE does not leave the test.
    QtBackend::uninstall();
}

}  // namespace
}  // namespace platform
