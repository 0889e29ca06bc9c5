#include "Platform/Dispatch/DispatchQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Dispatch/DispatchGroup.h"

using namespace std::chrono_literals;
using platform::DispatchGroup;
using platform::DispatchQueue;
using platform::QoS;

namespace {

constexpr auto bound = 10s;  // generous: only a broken queue ever reaches it

// Tracks how many blocks run at once.
struct Overlap {
    std::atomic<int> now{0};
    std::atomic<int> most{0};
    void enter() {
        const int n = ++now;
        int seen = most.load();
        while (n > seen && !most.compare_exchange_weak(seen, n)) {}
    }
    void leave() { --now; }
};

}  // namespace

TEST(DispatchQueue, SerialQueueRunsOneBlockAtATimeInSubmissionOrder) {
    const auto queue = DispatchQueue::serial("test.serial");
    DispatchGroup group;
    Overlap overlap;
    std::vector<int> order;
    for (int i = 0; i < 500; ++i) {
        group.async(queue, [&, i] {
            overlap.enter();
            order.push_back(i);  // unsynchronised on purpose: a second runner would show under TSan/ASan
            overlap.leave();
        });
    }
    ASSERT_TRUE(group.wait(bound));
    EXPECT_EQ(overlap.most.load(), 1);
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(order[i], i);
}

TEST(DispatchQueue, ConcurrentQueueRunsBlocksSideBySide) {
    // Each block waits for all of them to have started: only a truly concurrent queue finishes.
    const auto queue = DispatchQueue::concurrent("test.concurrent");
    constexpr int count = 6;
    std::atomic<int> started{0};
    DispatchGroup group;
    for (int i = 0; i < count; ++i) {
        group.async(queue, [&] {
            ++started;
            const auto until = std::chrono::steady_clock::now() + bound;
            while (started < count && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        });
    }
    ASSERT_TRUE(group.wait(bound));
    EXPECT_EQ(started.load(), count);
}

TEST(DispatchQueue, BarrierWaitsForEarlierBlocksAndRunsAlone) {
    const auto queue = DispatchQueue::concurrent("test.barrier");
    DispatchGroup group;
    Overlap overlap;
    std::atomic<int> before{0};
    std::atomic<int> after{0};
    int beforeSeenByBarrier = -1;
    int afterSeenByBarrier = -1;
    int overlapInBarrier = -1;
    for (int i = 0; i < 50; ++i) {
        group.async(queue, [&] {
            overlap.enter();
            std::this_thread::yield();
            ++before;
            overlap.leave();
        });
    }
    group.enter();
    queue.asyncBarrier([&] {
        overlap.enter();
        overlapInBarrier = overlap.now.load();
        beforeSeenByBarrier = before.load();
        afterSeenByBarrier = after.load();
        overlap.leave();
        group.leave();
    });
    for (int i = 0; i < 50; ++i) group.async(queue, [&] { ++after; });
    ASSERT_TRUE(group.wait(bound));
    EXPECT_EQ(beforeSeenByBarrier, 50);
    EXPECT_EQ(afterSeenByBarrier, 0);
    EXPECT_EQ(overlapInBarrier, 1);
    EXPECT_EQ(after.load(), 50);
}

TEST(DispatchQueue, SyncOnConcurrentQueueFromItsOwnBlockDoesNotDeadlock) {
    // A barrier queued behind the outer block must not hold up the nested sync.
    const auto queue = DispatchQueue::concurrent("test.nested");
    DispatchGroup group;
    std::atomic<bool> barrierQueued{false};
    bool nestedRan = false;
    bool nestedWasCurrent = false;
    group.async(queue, [&] {
        while (!barrierQueued) std::this_thread::yield();
        queue.sync([&] {
            nestedRan = true;
            nestedWasCurrent = queue.isCurrent();
        });
    });
    group.enter();
    queue.asyncBarrier([&] { group.leave(); });
    barrierQueued = true;
    ASSERT_TRUE(group.wait(bound));
    EXPECT_TRUE(nestedRan);
    EXPECT_TRUE(nestedWasCurrent);
}

TEST(DispatchQueue, SyncRunsOnTheCallerAfterEarlierBlocksAndNestsAcrossQueues) {
    const auto first = DispatchQueue::serial("test.first");
    const auto second = DispatchQueue::serial("test.second");
    std::atomic<bool> earlierDone{false};
    first.async([&] {
        std::this_thread::sleep_for(5ms);
        earlierDone = true;
    });
    const auto caller = std::this_thread::get_id();
    bool sawEarlier = false;
    bool onCaller = false;
    bool bothCurrent = false;
    first.sync([&] {
        sawEarlier = earlierDone;
        second.sync([&] {
            onCaller = std::this_thread::get_id() == caller;
            bothCurrent = first.isCurrent() && second.isCurrent();
        });
    });
    EXPECT_TRUE(sawEarlier);
    EXPECT_TRUE(onCaller);
    EXPECT_TRUE(bothCurrent);
    EXPECT_FALSE(first.isCurrent());
}

TEST(DispatchQueue, LabelsAndCurrentQueue) {
    const auto queue = DispatchQueue::serial("com.example.worker", QoS::utility);
    EXPECT_EQ(queue.label(), "com.example.worker");
    EXPECT_EQ(queue.qos(), QoS::utility);
    EXPECT_FALSE(queue.isMain());
    EXPECT_TRUE(DispatchQueue::main().isMain());
    EXPECT_EQ(DispatchQueue::global(QoS::background), DispatchQueue::global(QoS::background));
    EXPECT_FALSE(DispatchQueue::global(QoS::background) == DispatchQueue::global(QoS::utility));

    bool current = false;
    bool globalCurrent = true;
    queue.sync([&] {
        current = queue.isCurrent();
        globalCurrent = DispatchQueue::global().isCurrent();
    });
    EXPECT_TRUE(current);
    EXPECT_FALSE(globalCurrent);
    EXPECT_FALSE(queue.isCurrent());
}

TEST(DispatchQueue, PoolGrowsWhileItsThreadsBlock) {
    // Many more blocked blocks than cores, all waiting for the last one to start.
    const int count = 4 * static_cast<int>(std::max(4u, std::thread::hardware_concurrency()));
    DispatchGroup allStarted;
    for (int i = 0; i < count; ++i) allStarted.enter();
    DispatchGroup finished;
    std::atomic<int> released{0};
    for (int i = 0; i < count; ++i) {
        finished.async(DispatchQueue::global(), [&] {
            allStarted.leave();
            if (allStarted.wait(bound)) ++released;
        });
    }
    ASSERT_TRUE(finished.wait(bound));
    EXPECT_EQ(released.load(), count);
}

TEST(DispatchQueue, StressManyAsyncsWithNestedSyncs) {
    const auto counterQueue = DispatchQueue::serial("test.counter");
    const auto work = DispatchQueue::concurrent("test.work");
    DispatchGroup group;
    int counter = 0;  // only touched on counterQueue
    for (int i = 0; i < 2000; ++i) {
        group.async(i % 2 ? work : DispatchQueue::global(QoS::utility), [&] {
            work.sync([&] { counterQueue.sync([&] { ++counter; }); });
        });
    }
    ASSERT_TRUE(group.wait(bound));
    int seen = 0;
    counterQueue.sync([&] { seen = counter; });
    EXPECT_EQ(seen, 2000);
}

// What the pool still runs when what its blocks use is about to go (the toolkit, at quit) is waited
// for: a running block, one it needs the main thread for meanwhile, and what it queues on another queue.
TEST(DispatchQueue, FinishWorkWaitsForRunningBlocksAndWhatTheyQueue) {
    const auto later = DispatchQueue::serial("test.later");
    std::atomic<bool> ranOnMain{false}, ranLast{false};
    DispatchQueue::global().async([&] {
        std::this_thread::sleep_for(100ms);
        DispatchQueue::main().sync([&] { ranOnMain = true; });
        later.async([&] {
            std::this_thread::sleep_for(100ms);
            ranLast = true;
        });
    });
    ASSERT_TRUE(DispatchQueue::finishWork(bound));
    EXPECT_TRUE(ranOnMain);
    EXPECT_TRUE(ranLast);
}

TEST(DispatchQueue, FinishWorkSaysWhenABlockOutlastsItsWait) {
    std::atomic<bool> release{false};
    DispatchGroup done;
    done.async(DispatchQueue::global(), [&] {
        while (!release) std::this_thread::sleep_for(1ms);
    });
    EXPECT_FALSE(DispatchQueue::finishWork(50ms));
    release = true;
    ASSERT_TRUE(done.wait(bound));
    EXPECT_TRUE(DispatchQueue::finishWork(bound));
}

TEST(DispatchQueueDeathTest, SyncOnSerialQueueFromItselfAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            const auto queue = DispatchQueue::serial("test.self");
            queue.sync([&] { queue.sync([] {}); });
        },
        "test.self");
}
