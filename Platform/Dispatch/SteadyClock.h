#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

#include "Platform/Dispatch/Clock.h"

namespace platform {

/// The real monotonic clock. One thread of its own submits due blocks to their queues, except the
/// main queue's while the host's event loop times them (see MainLoopTimers).
class SteadyClock : public Clock {
public:
    static SteadyClock& shared();

    TimePoint now() const override;
    TimerId schedule(TimePoint deadline, DispatchQueue queue, DispatchQueue::Block block) override;
    bool cancel(TimerId id) override;

    void setMainArmHandler(std::function<void(TimePoint)> arm);
    /// Main thread: adds the due main blocks to the main queue without waking it; arms for the rest.
    void submitDueMainBlocks();

private:
    SteadyClock() = default;

    struct Entry {
        DispatchQueue queue;
        DispatchQueue::Block block;
    };
    // Ordered by deadline, then by scheduling order.
    using Entries = std::map<std::pair<TimePoint, TimerId>, Entry>;

    void startThreadLocked();
    void deliverLoop();

    std::mutex mutex_;
    std::condition_variable changed_;
    bool threadStarted_ = false;
    TimerId nextId_ = 1;
    Entries entries_;      // the clock's thread submits these
    Entries mainEntries_;  // the host's loop submits these; empty while armMain_ is null
    std::map<TimerId, TimePoint> deadlines_;
    std::function<void(TimePoint)> armMain_;
};

}  // namespace platform
