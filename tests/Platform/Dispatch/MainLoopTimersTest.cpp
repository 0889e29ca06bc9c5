#include "Platform/Dispatch/MainLoopTimers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Dispatch/DispatchGroup.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Dispatch/DispatchSourceTimer.h"

using namespace std::chrono_literals;
using platform::Clock;
using platform::DispatchGroup;
using platform::DispatchQueue;
using platform::DispatchSourceTimer;
namespace MainLoopTimers = platform::MainLoopTimers;

namespace {

// Stands for a host loop: records what the clock asks it to arm, fires only when told.
class MainLoopTimersTest : public ::testing::Test {
protected:
    void install() {
        MainLoopTimers::setArmHandler([this](Clock::TimePoint deadline) {
            std::lock_guard lock(mutex);
            armed.push_back(deadline);
        });
    }
    void TearDown() override { MainLoopTimers::setArmHandler(nullptr); }
    std::vector<Clock::TimePoint> armedSoFar() {
        std::lock_guard lock(mutex);
        return armed;
    }

    const std::shared_ptr<Clock> clock = Clock::system();
    std::mutex mutex;
    std::vector<Clock::TimePoint> armed;
};

}  // namespace

TEST_F(MainLoopTimersTest, TheLoopSubmitsMainBlocksInOrderAndTheClockThreadTheOthers) {
    // Far enough that the clock's thread cannot deliver the first block before the loop takes it.
    const Clock::TimePoint due = clock->now() + 500ms;
    const Clock::TimePoint later = due + 1h;
    std::vector<std::string> order;
    clock->schedule(due, DispatchQueue::main(), [&] { order.push_back("before the loop"); });
    install();
    EXPECT_EQ(armedSoFar(), (std::vector{due})) << "a waiting block moves to the loop";
    clock->schedule(due, DispatchQueue::main(), [&] { order.push_back("same deadline"); });
    const auto cancelled = clock->schedule(due, DispatchQueue::main(), [&] { order.push_back("cancelled"); });
    const auto pending = clock->schedule(later, DispatchQueue::main(), [&] { order.push_back("later"); });
    EXPECT_TRUE(clock->cancel(cancelled));
    DispatchGroup other;
    other.enter();
    clock->schedule(due, DispatchQueue::serial("test.other"), [&] { other.leave(); });
    EXPECT_EQ(armedSoFar().size(), 1u) << "only a deadline that comes first arms";

    MainLoopTimers::fire();
    EXPECT_TRUE(order.empty()) << "fired early, nothing is due";
    EXPECT_EQ(armedSoFar(), (std::vector{due, due}));

    // The clock's thread still serves other queues; had it kept the main blocks, which come first,
    // it would have submitted them by now.
    ASSERT_TRUE(other.wait(10s));
    EXPECT_EQ(DispatchQueue::drainMain(), 0u) << "the clock's thread submitted a main block";
    MainLoopTimers::fire();
    EXPECT_EQ(order, (std::vector<std::string>{"before the loop", "same deadline"}));
    EXPECT_EQ(armedSoFar().back(), later);

    // Without the loop the clock's thread takes back the blocks still waiting.
    clock->schedule(clock->now() + 5ms, DispatchQueue::main(), [&] { order.push_back("after the loop"); });
    MainLoopTimers::setArmHandler(nullptr);
    EXPECT_TRUE(clock->cancel(pending));
    other.enter();
    clock->schedule(clock->now() + 10ms, DispatchQueue::serial("test.other"), [&] { other.leave(); });
    ASSERT_TRUE(other.wait(10s));
    EXPECT_EQ(DispatchQueue::drainMain(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"before the loop", "same deadline", "after the loop"}));
}

// Tests pump the main queue instead of running the host's loop.
TEST_F(MainLoopTimersTest, ARepeatingMainTimerArmsTheLoopEachPeriodAndRunsWhenPumped) {
    install();
    auto timer = DispatchSourceTimer::make(DispatchQueue::main());
    int fired = 0;
    bool onMain = true;
    timer.setEventHandler([&] {
        onMain = onMain && DispatchQueue::isMainThread();
        if (++fired == 3) timer.cancel();
    });
    timer.schedule(0ms, 2ms);
    timer.resume();
    EXPECT_TRUE(DispatchQueue::pumpMainUntil([&] { return fired == 3; }, 10s));
    EXPECT_TRUE(onMain);
    EXPECT_GE(armedSoFar().size(), 3u) << "each period arms the loop again";
}
