#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "Platform/Dispatch/DispatchGroup.h"
#include "Platform/Dispatch/DispatchQueue.h"

using namespace std::chrono_literals;
using platform::DispatchGroup;
using platform::DispatchQueue;

namespace {

constexpr auto bound = 10s;

}  // namespace

TEST(MainQueue, BlocksFromOtherThreadsRunOnTheMainThreadInOrderWhenPumped) {
    ASSERT_TRUE(DispatchQueue::isMainThread());
    std::vector<int> order;
    bool allOnMain = true;
    DispatchQueue::global().async([&] {
        for (int i = 0; i < 100; ++i) {
            DispatchQueue::main().async([&, i] {
                allOnMain = allOnMain && DispatchQueue::isMainThread() && DispatchQueue::main().isCurrent();
                order.push_back(i);
            });
        }
    });
    ASSERT_TRUE(DispatchQueue::pumpMainUntil([&] { return order.size() == 100; }, bound));
    EXPECT_TRUE(allOnMain);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

TEST(MainQueue, PumpReportsATimeoutAndRunsNothingUnasked) {
    bool ran = false;
    DispatchQueue::main().async([&] { ran = true; });
    EXPECT_FALSE(ran);  // nothing drains the main queue behind the main thread's back
    EXPECT_FALSE(DispatchQueue::pumpMainUntil([] { return false; }, 20ms));
    EXPECT_TRUE(ran);
}

TEST(MainQueue, WakeHandlerAndDrainServeAHostEventLoop) {
    std::atomic<int> wakes{0};
    DispatchQueue::setMainWakeHandler([&] { ++wakes; });
    int ran = 0;
    DispatchGroup posted;
    posted.async(DispatchQueue::global(), [&] {
        DispatchQueue::main().async([&] { ++ran; });
        DispatchQueue::main().async([&] {
            ++ran;
            DispatchQueue::main().async([&] { ++ran; });  // left for the next drain
        });
    });
    ASSERT_TRUE(posted.wait(bound));
    EXPECT_EQ(wakes.load(), 2);
    EXPECT_EQ(DispatchQueue::drainMain(), 2u);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(wakes.load(), 3);
    EXPECT_EQ(DispatchQueue::drainMain(), 1u);
    EXPECT_EQ(ran, 3);
    DispatchQueue::setMainWakeHandler(nullptr);
}

// A block that runs a nested loop (a modal alert's) has the rest of the queue drained there: the
// drain that ran it finds nothing left of what it counted.
TEST(MainQueue, ABlockThatDrainsTheQueueInANestedLoopLeavesTheOuterDrainNothingToRun) {
    std::vector<int> order;
    DispatchQueue::main().async([&] {
        order.push_back(1);
        EXPECT_EQ(DispatchQueue::drainMain(), 1u);
        order.push_back(3);
    });
    DispatchQueue::main().async([&] { order.push_back(2); });
    EXPECT_NO_THROW(EXPECT_EQ(DispatchQueue::drainMain(), 1u));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    bool ranAfter = false;
    DispatchQueue::main().async([&] { ranAfter = true; });
    EXPECT_EQ(DispatchQueue::drainMain(), 1u);
    EXPECT_TRUE(ranAfter);
}

TEST(MainQueue, RunMainUntilStoppedFromAnotherThread) {
    int ran = 0;
    DispatchQueue::main().async([&] { ++ran; });
    DispatchQueue::global().async([&] {
        DispatchQueue::main().async([&] {
            ++ran;
            DispatchQueue::stopMain();
        });
    });
    DispatchQueue::runMain();
    EXPECT_EQ(ran, 2);

    DispatchQueue::stopMain();  // a stop asked before the loop runs ends it at once
    DispatchQueue::runMain();
}

TEST(MainQueue, SyncFromABackgroundThreadWaitsForTheMainThread) {
    std::atomic<bool> done{false};
    bool ranOnMain = false;
    DispatchQueue::global().async([&] {
        DispatchQueue::main().sync([&] { ranOnMain = DispatchQueue::isMainThread(); });
        done = true;
    });
    ASSERT_TRUE(DispatchQueue::pumpMainUntil([&] { return done.load(); }, bound));
    EXPECT_TRUE(ranOnMain);
}

TEST(MainQueue, SyncOnTheMainThreadRunsEarlierBlocksFirst) {
    std::vector<int> order;
    DispatchQueue::main().async([&] { order.push_back(1); });
    DispatchQueue::main().sync([&] { order.push_back(2); });
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(MainQueueDeathTest, SyncOnTheMainQueueFromItsOwnBlockAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            DispatchQueue::main().async([] { DispatchQueue::main().sync([] {}); });
            DispatchQueue::drainMain();
        },
        "main queue");
}
