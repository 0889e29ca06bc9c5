#include "Platform/Dispatch/DispatchGroup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

using namespace std::chrono_literals;
using platform::DispatchGroup;
using platform::DispatchQueue;

namespace {

constexpr auto bound = 10s;

}  // namespace

TEST(DispatchGroup, NotifyRunsOnceAfterTheLastLeaveAndTheGroupCanBeReused) {
    DispatchGroup group;
    const auto notifyQueue = DispatchQueue::serial("test.notify");
    std::atomic<int> work{0};
    std::atomic<int> seenByNotify{-1};
    std::atomic<int> notified{0};
    group.enter();  // holds the count up until every block and the notification are queued
    for (int i = 0; i < 200; ++i) group.async(DispatchQueue::global(), [&] { ++work; });
    group.notify(notifyQueue, [&] {
        seenByNotify = work.load();
        ++notified;
    });
    group.leave();
    ASSERT_TRUE(group.wait(bound));
    notifyQueue.sync([] {});
    EXPECT_EQ(seenByNotify.load(), 200);
    EXPECT_EQ(notified.load(), 1);

    group.enter();
    group.notify(notifyQueue, [&] { ++notified; });
    group.leave();
    ASSERT_TRUE(group.wait(bound));
    notifyQueue.sync([] {});
    EXPECT_EQ(notified.load(), 2);
}

TEST(DispatchGroup, NotifyOnAnEmptyGroupRunsAtOnce) {
    DispatchGroup group;
    bool ran = false;
    group.notify(DispatchQueue::main(), [&] { ran = true; });
    EXPECT_TRUE(DispatchQueue::pumpMainUntil([&] { return ran; }, bound));
}

TEST(DispatchGroup, WaitTimesOutWhileWorkIsOutstanding) {
    DispatchGroup group;
    EXPECT_TRUE(group.wait(0ms));
    group.enter();
    EXPECT_FALSE(group.wait(10ms));
    DispatchQueue::global().async([group] { group.leave(); });
    EXPECT_TRUE(group.wait(bound));
    group.wait();
}

TEST(DispatchGroupDeathTest, LeaveWithoutEnterAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(DispatchGroup().leave(), "without a matching enter");
}
