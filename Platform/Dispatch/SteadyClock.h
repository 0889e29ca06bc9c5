#pragma once

#include <condition_variable>
#include <map>
#include <mutex>

#include "Platform/Dispatch/Clock.h"

namespace platform {

/// The real monotonic clock; one thread of its own submits due blocks to their queues.
class SteadyClock : public Clock {
public:
    TimePoint now() const override;
    TimerId schedule(TimePoint deadline, DispatchQueue queue, DispatchQueue::Block block) override;
    bool cancel(TimerId id) override;

private:
    struct Entry {
        DispatchQueue queue;
        DispatchQueue::Block block;
    };

    void deliverLoop();

    std::mutex mutex_;
    std::condition_variable changed_;
    bool threadStarted_ = false;
    TimerId nextId_ = 1;
    std::map<std::pair<TimePoint, TimerId>, Entry> entries_;
    std::map<TimerId, TimePoint> deadlines_;
};

}  // namespace platform
