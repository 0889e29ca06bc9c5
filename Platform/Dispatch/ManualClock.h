#pragma once

#include <map>
#include <mutex>

#include "Platform/Dispatch/Clock.h"

namespace platform {

/// A clock for tests: time stands still until `advance`. Scheduled blocks never run on their own;
/// `advance` runs the due ones itself, in deadline order, each on its queue and to completion
/// (through `DispatchQueue::sync`), so that when `advance` returns every timer due by then has
/// fired, repeating timers once per period. `advance(Duration::zero())` runs what is due now.
/// Do not call `advance` from a block of a serial queue that a due timer targets.
class ManualClock : public Clock {
public:
    explicit ManualClock(TimePoint start = TimePoint{});

    TimePoint now() const override;
    TimerId schedule(TimePoint deadline, DispatchQueue queue, DispatchQueue::Block block) override;
    bool cancel(TimerId id) override;

    /// Moves the clock forward by `duration` (negative durations count as zero), firing what falls
    /// due on the way; during a block the clock reads that block's deadline.
    void advance(Duration duration);
    /// How many blocks are scheduled and not yet run.
    std::size_t pendingCount() const;

private:
    struct Entry {
        DispatchQueue queue;
        DispatchQueue::Block block;
    };

    mutable std::mutex mutex_;
    TimePoint now_;
    TimerId nextId_ = 1;
    // Ordered by deadline, then by scheduling order.
    std::map<std::pair<TimePoint, TimerId>, Entry> entries_;
};

}  // namespace platform
