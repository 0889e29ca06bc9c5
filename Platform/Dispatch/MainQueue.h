#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "Platform/Dispatch/WorkQueue.h"

namespace platform {

/// The main run loop: blocks queue up until the main thread drains them.
class MainQueue : public WorkQueue {
public:
    static MainQueue& shared();
    static bool isMainThread();

    bool isMain() const override { return true; }
    void async(Block block) override;
    /// Adds a block without calling the wake handler: for the main thread, which drains next.
    void enqueue(Block block);
    void sync(Block block) override;

    void setWakeHandler(std::function<void()> wake);
    std::size_t drain();
    void run();
    void stop();
    bool pumpUntil(const std::function<bool()>& predicate, std::chrono::nanoseconds timeout);

private:
    MainQueue() : WorkQueue("main", QoS::userInteractive) {}
    // Queues the block; returns the wake handler to call.
    std::function<void()> push(Block block);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> blocks_;
    std::function<void()> wake_;
    bool stopRequested_ = false;
};

}  // namespace platform
