#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/Dispatch/Clock.h"
#include "Platform/Dispatch/DispatchGroup.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Dispatch/DispatchSourceTimer.h"

using namespace std::chrono_literals;

namespace platform {
namespace {

const bool offscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 1), true);

bool processEventsUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        QtBackend::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    return done();
}

// Waits until the clock's own thread has passed `delay` from now: by then it has submitted every
// block of its own due earlier.
void waitForTheClockThread(Clock::Duration delay) {
    DispatchGroup passed;
    passed.enter();
    DispatchQueue::serial("test.clock").asyncAfter(delay, [&] { passed.leave(); });
    ASSERT_TRUE(passed.wait(10s));
}

// Installed, the backend times main-queue blocks on Qt's event loop rather than the clock's thread;
// uninstalled, the clock's thread times them again.
TEST(MainQueueTimersTest, QtsEventLoopTimesMainQueueBlocksWhileTheBackendIsInstalled) {
    QtBackend::install();
    DispatchQueue::drainMain();
    // Asked for on another thread, the deadline reaches Qt's timer on the main thread.
    std::atomic<bool> ran{false};
    DispatchQueue::global().async([&] { DispatchQueue::main().asyncAfter(1ms, [&] { ran = true; }); });
    EXPECT_TRUE(processEventsUntil([&] { return ran.load(); }));

    auto timer = DispatchSourceTimer::make(DispatchQueue::main());
    int fired = 0;
    timer.setEventHandler([&] {
        if (++fired == 3) timer.cancel();
    });
    timer.schedule(2ms, 2ms);
    timer.resume();
    waitForTheClockThread(5ms);
    EXPECT_EQ(DispatchQueue::drainMain(), 0u) << "the clock's thread submitted the main timer";
    EXPECT_TRUE(processEventsUntil([&] { return fired == 3; }));

    QtBackend::uninstall();
    ran = false;
    DispatchQueue::main().asyncAfter(1ms, [&] { ran = true; });
    waitForTheClockThread(2ms);
    EXPECT_EQ(DispatchQueue::drainMain(), 1u);
    EXPECT_TRUE(ran.load());
}

}  // namespace
}  // namespace platform
