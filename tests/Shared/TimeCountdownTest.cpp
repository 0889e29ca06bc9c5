/*
 * Drives TimeCountdown through a clock moved by hand, so seconds of ticking pass without real
 * waiting. Starting it schedules a tick at once and then one per second; the tick that reaches the
 * limit calls the handler with the current finder and stops the countdown. The tests follow this
 * through the handler calls, the captured log lines and the countdown's own state, and a last one
 * uses the real clock.
 */
#include "Shared/TimeCountdown.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <vector>

#include "Platform/Dispatch/DispatchGroup.h"
#include "Platform/Dispatch/ManualClock.h"
#include "Platform/System/SystemLog.h"

using namespace std::chrono_literals;
using platform::ManualClock;
using platform::SystemLog;
using sweepora::TimeCountdown;

namespace {

class Countdown : public ::testing::Test {
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<TimeCountdown> countdown = std::make_shared<TimeCountdown>(clock);
    // Read right after advance() with no lock or wait, so the tests rely on due ticks having
    // finished when it returns.
    std::vector<std::int64_t> calls;  // the finder value of each over-time call

    TimeCountdown::OverTimeHandle recording() {
        return [this](std::int64_t finder) { calls.push_back(finder); };
    }

    // Tick numbers of the "helpTool<N>" lines.
    static std::vector<int> ticks(const SystemLog::Capture& capture) {
        std::vector<int> out;
        for (const auto& line : capture.lines()) {
            const auto at = line.find("]: helpTool");
            // 11 is the length of "]: helpTool", so parsing starts at the tick's digits.
            if (at != std::string::npos) out.push_back(std::stoi(line.substr(at + 11)));
        }
        return out;
    }
};

}  // namespace

TEST_F(Countdown, FiresOnTheTickThatReachesTheLimitWithTheLatestFinder) {
    SystemLog::Capture capture;
    countdown->startTimeOut(20, recording());
    countdown->currentFinder = 3;
    clock->advance(0s);  // the first tick comes at once
    EXPECT_EQ(countdown->currentTime(), 1);
    clock->advance(18s);
    EXPECT_EQ(countdown->currentTime(), 19);
    EXPECT_TRUE(calls.empty());
    // Changed between the 19th and 20th tick: getting 7 rather than 3 shows the finder is read
    // when the handler fires, not at the start.
    countdown->currentFinder = 7;
    clock->advance(1s);  // 20th tick, 19 s after the start
    EXPECT_EQ(calls, std::vector<std::int64_t>{7});

    std::vector<int> expected;
    for (int i = 1; i <= 20; ++i) expected.push_back(i);
    EXPECT_EQ(ticks(capture), expected);
    EXPECT_EQ(countdown->currentTime(), 0);
    EXPECT_FALSE(countdown->isRunning());
    clock->advance(60s);
    EXPECT_EQ(calls.size(), 1u);
    // Nothing is left scheduled on the clock, so the countdown has really stopped rather than gone
    // on ticking silently.
    EXPECT_EQ(clock->pendingCount(), 0u);
}

TEST_F(Countdown, LimitOfOneOrLessFiresOnTheFirstTick) {
    for (const std::int64_t outTime : {1, 0, -5}) {
        calls.clear();
        // A different finder per round ties each recorded call to its own start. The first tick
        // already counts 1, which is at or above all three limits.
        countdown->currentFinder = outTime;
        countdown->startTimeOut(outTime, recording());
        clock->advance(0s);
        EXPECT_EQ(calls, std::vector<std::int64_t>{outTime}) << outTime;
        EXPECT_FALSE(countdown->isRunning());
    }
}

TEST_F(Countdown, RestartCountsFromZeroAndDropsTheEarlierHandler) {
    bool firstCalled = false;
    countdown->startTimeOut(5, [&](std::int64_t) { firstCalled = true; });
    clock->advance(2s);
    // Three ticks in two seconds, at 0, 1 and 2 s.
    EXPECT_EQ(countdown->currentTime(), 3);
    const auto queue = countdown->currentQueue();

    // Capturing starts only now, so ticks 1 to 3 of the first run stay out of the list.
    SystemLog::Capture capture;
    countdown->startTimeOut(2, recording());
    EXPECT_EQ(countdown->currentTime(), 0);
    clock->advance(1s);
    EXPECT_EQ(ticks(capture), (std::vector<int>{1, 2}));
    EXPECT_EQ(calls.size(), 1u);
    // Goes well past the first run's limit of 5, so a leftover handler would have had time to
    // fire.
    clock->advance(10s);
    EXPECT_FALSE(firstCalled);
    EXPECT_EQ(countdown->currentQueue(), queue);  // made once, kept
}

TEST_F(Countdown, NewStartAfterTheHandlerCountsFromOneOnTheSameQueue) {
    bool onCountdownQueue = false;
    countdown->startTimeOut(1, [&](std::int64_t) { onCountdownQueue = countdown->currentQueue()->isCurrent(); });
    clock->advance(0s);
    EXPECT_TRUE(onCountdownQueue);
    const auto queue = countdown->currentQueue();
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->label(), "helperToolTimeCountdown");
    EXPECT_EQ(queue->qos(), platform::QoS::background);

    SystemLog::Capture capture;
    countdown->startTimeOut(2, recording());
    clock->advance(1s);
    EXPECT_EQ(ticks(capture), (std::vector<int>{1, 2}));
    // The first handler does not record, so the single call belongs to the second run.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(countdown->currentQueue(), queue);
}

TEST(TimeCountdown, RunsOnTheRealClockAndKeepsItselfAlive) {
    platform::DispatchGroup group;
    group.enter();
    std::atomic<std::int64_t> finder{-1};
    // The test keeps no pointer to the countdown: the temporary one is gone after this statement,
    // so the object has to hold itself until its tick fires.
    std::make_shared<TimeCountdown>()->startTimeOut(1, [&](std::int64_t value) {
        finder = value;
        group.leave();
    });
    ASSERT_TRUE(group.wait(10s));
    // The initial -1 tells a finder that was delivered from one never set; 0 is its value when
    // nobody assigns it.
    EXPECT_EQ(finder.load(), 0);
    EXPECT_EQ(TimeCountdown::shareInstance(), TimeCountdown::shareInstance());
}
