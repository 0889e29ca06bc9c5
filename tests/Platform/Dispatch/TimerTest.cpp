/*
 * Drives dispatch timers and delayed blocks mostly on a hand-moved clock, so time passes only
 * where a test calls advance. A test makes a timer on a queue, gives it a handler and a schedule,
 * and resumes it; each advance then delivers the fires that have come due. The checks read plain
 * variables straight after advance, so they rely on those handlers having finished by the time it
 * returns. The last test uses the real clock instead, and therefore waits on a group and counts in
 * an atomic.
 */
#include "Platform/Dispatch/DispatchSourceTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "Platform/Dispatch/DispatchGroup.h"
#include "Platform/Dispatch/ManualClock.h"

using namespace std::chrono_literals;
using platform::Clock;
using platform::DispatchGroup;
using platform::DispatchQueue;
using platform::DispatchSourceTimer;
using platform::ManualClock;

namespace {

class ManualTimer : public ::testing::Test {
protected:
    // Shared with the timers made from it, so a test and its timers see the same time.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    DispatchQueue queue = DispatchQueue::serial("test.timer");

    // Seconds since the clock's start at which each fire happened.
    std::vector<long> fires;
    DispatchSourceTimer timerRecordingFires() {
        auto timer = DispatchSourceTimer::make(queue, clock);
        // The handler captures the fixture, not the local timer, so it stays valid when the timer
        // is returned; the timer must not fire after the fixture is gone.
        timer.setEventHandler([this] {
            fires.push_back(std::chrono::duration_cast<std::chrono::seconds>(clock->now().time_since_epoch()).count());
        });
        return timer;
    }
};

}  // namespace

TEST_F(ManualTimer, OneShotFiresOnceAtItsDeadlineOnItsQueue) {
    auto timer = DispatchSourceTimer::make(queue, clock);
    int fired = 0;
    bool onQueue = false;
    timer.setEventHandler([&] {
        ++fired;
        onQueue = queue.isCurrent();
    });
    timer.schedule(5s);
    clock->advance(10s);
    EXPECT_EQ(fired, 0) << "a suspended timer does not fire";

    // The delay counts from the resume, not from the schedule call: ten seconds have already gone
    // by, yet the fire comes at 10 + 5 = 15 s.
    timer.resume();
    clock->advance(4s);
    EXPECT_EQ(fired, 0);
    clock->advance(1s);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(onQueue);
    clock->advance(100s);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(clock->pendingCount(), 0u);
}

TEST_F(ManualTimer, RepeatingTimerFiresOncePerPeriodFromAnImmediateFirstFire) {
    auto timer = timerRecordingFires();
    timer.schedule(0s, 1s);
    timer.resume();
    // Even a deadline of zero needs an advance to be delivered; one of no length is enough.
    clock->advance(0s);
    EXPECT_EQ(fires, (std::vector<long>{0}));
    // The clock stops at 3.5 s, so the periods ending at 1, 2 and 3 s are delivered, each seeing
    // its own time rather than the end of the jump.
    clock->advance(3500ms);
    EXPECT_EQ(fires, (std::vector<long>{0, 1, 2, 3}));
    timer.cancel();
    clock->advance(10s);
    EXPECT_EQ(fires.size(), 4u);
    EXPECT_TRUE(timer.isCancelled());
    EXPECT_EQ(clock->pendingCount(), 0u);
}

TEST_F(ManualTimer, RescheduleRestartsFromNowAndCancelWorksFromTheHandler) {
    auto timer = DispatchSourceTimer::make(queue, clock);
    int fired = 0;
    timer.setEventHandler([&] {
        if (++fired == 2) timer.cancel();
    });
    timer.schedule(10s, 10s);
    timer.resume();
    clock->advance(8s);
    // Rescheduled at 8 s, the next deadline is 8 + 5 = 13 s: nothing at 12 s, the first fire at 13
    // s.
    timer.schedule(5s, 1s);  // the earlier deadline at 10 s is dropped
    clock->advance(4s);
    EXPECT_EQ(fired, 0);
    clock->advance(1s);
    EXPECT_EQ(fired, 1);
    // This span reaches 18 s and would hold five more fires, but the handler cancels at the
    // second, at 14 s, so the rest of the same advance delivers none.
    clock->advance(5s);
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(timer.isCancelled());
}

// Held, a refresh skips its ticks as missed periods and goes on from the next one released; an
// animation's repeating timer and a one-shot fire all the same.
TEST_F(ManualTimer, HeldRefreshesSkipTheirTicksWhileOtherTimersStillFire) {
    std::vector<long> refreshes;
    auto refresh = DispatchSourceTimer::make(queue, clock);
    refresh.setEventHandler([&] {
        refreshes.push_back(std::chrono::duration_cast<std::chrono::seconds>(clock->now().time_since_epoch()).count());
    });
    refresh.schedule(1s, 1s);
    refresh.markAsRefresh();
    refresh.resume();
    auto animation = timerRecordingFires();
    animation.schedule(1s, 1s);
    animation.resume();
    auto once = DispatchSourceTimer::make(queue, clock);
    int onceFired = 0;
    once.setEventHandler([&] { ++onceFired; });
    once.schedule(2s);
    once.resume();
    clock->advance(1s);
    // Held from 1 s to 3 s, the refresh loses its ticks at 2 and 3 s; they are not made up on
    // release, and the next one comes at 4 s. The hold is a static switch, so it must be released
    // again for later tests.
    DispatchSourceTimer::holdRefreshes(true);
    clock->advance(2s);
    DispatchSourceTimer::holdRefreshes(false);
    clock->advance(2s);
    EXPECT_EQ(refreshes, (std::vector<long>{1, 4, 5}));
    EXPECT_EQ(fires, (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_EQ(onceFired, 1);
}

TEST_F(ManualTimer, AsyncAfterRunsWhenTheClockReachesTheDelay) {
    bool ran = false;
    queue.asyncAfter(2s, [&] { ran = true; }, clock);
    clock->advance(1999ms);
    EXPECT_FALSE(ran);
    clock->advance(1ms);
    EXPECT_TRUE(ran);
}

TEST_F(ManualTimer, TimerOnTheMainQueueFiresWhenAdvancedFromTheMainThread) {
    auto timer = DispatchSourceTimer::make(DispatchQueue::main(), clock);
    bool onMain = false;
    timer.setEventHandler([&] { onMain = DispatchQueue::main().isCurrent(); });
    timer.schedule(1s);
    timer.resume();
    clock->advance(1s);
    EXPECT_TRUE(onMain);
}

TEST_F(ManualTimer, DefaultClockIsUsedWhenNoneIsGiven) {
    // The default clock is looked up when the timer is made: it is put back before the schedule
    // call, and the timer still follows the manual clock.
    Clock::setDefaultClock(clock);
    auto timer = DispatchSourceTimer::make(queue);
    Clock::setDefaultClock(nullptr);
    int fired = 0;
    timer.setEventHandler([&] { ++fired; });
    timer.schedule(3s);
    timer.resume();
    clock->advance(3s);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Clock::defaultClock(), Clock::system());
}

TEST(SteadyTimer, RealClockFiresRepeatingAndDelayedBlocks) {
    const auto queue = DispatchQueue::serial("test.steady");
    DispatchGroup group;
    // One enter for the timer's third fire and one for the delayed block, so the wait ends only
    // when both have happened.
    group.enter();
    group.enter();
    auto timer = DispatchSourceTimer::make(queue);
    std::atomic<int> fired{0};
    timer.setEventHandler([&] {
        if (++fired == 3) {
            // Cancelled before the group is left, so that no fourth fire can follow and the count
            // read after the wait is still 3.
            timer.cancel();
            group.leave();
        }
    });
    timer.schedule(0ms, 2ms);
    timer.resume();
    DispatchQueue::global().asyncAfter(5ms, [&] { group.leave(); });
    ASSERT_TRUE(group.wait(10s));
    EXPECT_EQ(fired.load(), 3);
}
