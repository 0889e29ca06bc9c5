/*
 * Keeps a simulated time and a map of scheduled blocks, which `advance` walks from the front,
 * running each due block through its queue. One mutex guards both and is free while a block runs,
 * so the block may schedule, cancel or read the time.
 */
#include "Platform/Dispatch/ManualClock.h"

#include <algorithm>

namespace platform {

ManualClock::ManualClock(TimePoint start) : now_(start) {}

Clock::TimePoint ManualClock::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

Clock::TimerId ManualClock::schedule(TimePoint deadline, DispatchQueue queue, DispatchQueue::Block block) {
    std::lock_guard lock(mutex_);
    const TimerId id = nextId_++;
    entries_.emplace(std::pair(deadline, id), Entry{std::move(queue), std::move(block)});
    return id;
}

bool ManualClock::cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first.second == id; });
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
}

void ManualClock::advance(Duration duration) {
    std::unique_lock lock(mutex_);
    const TimePoint target = now_ + std::max(duration, Duration::zero());
    // The front is looked up anew each turn: advancing from 0 to 10 with a block that reschedules
    // itself 3 later runs it at 3, 6 and 9.
    while (!entries_.empty() && entries_.begin()->first.first <= target) {
        auto first = entries_.begin();
        // A deadline already past must not turn time back: at 10, an entry for 7 runs with the
        // clock still at 10.
        now_ = std::max(now_, first->first.first);
        Entry entry = std::move(first->second);
        entries_.erase(first);
        lock.unlock();
        // Runs to completion before the next one, so repeating timers see every period.
        entry.queue.sync(entry.block);
        // Drops the captures while the mutex is free, since their destructors may call this clock.
        entry.block = nullptr;
        lock.lock();
    }
    now_ = target;
}

std::size_t ManualClock::pendingCount() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace platform
