#include "Platform/Dispatch/SteadyClock.h"

#include <thread>

namespace platform {

Clock::TimePoint SteadyClock::now() const {
    return std::chrono::time_point_cast<Duration>(std::chrono::steady_clock::now());
}

Clock::TimerId SteadyClock::schedule(TimePoint deadline, DispatchQueue queue, DispatchQueue::Block block) {
    std::lock_guard lock(mutex_);
    if (!threadStarted_) {
        threadStarted_ = true;
        // Detached: the clock is never destroyed (see Clock::system).
        std::thread([this] { deliverLoop(); }).detach();
    }
    const TimerId id = nextId_++;
    entries_.emplace(std::pair(deadline, id), Entry{std::move(queue), std::move(block)});
    deadlines_.emplace(id, deadline);
    changed_.notify_all();
    return id;
}

bool SteadyClock::cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    auto found = deadlines_.find(id);
    if (found == deadlines_.end()) return false;
    entries_.erase(std::pair(found->second, id));
    deadlines_.erase(found);
    return true;
}

void SteadyClock::deliverLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (entries_.empty()) {
            changed_.wait(lock);
            continue;
        }
        auto first = entries_.begin();
        const TimePoint deadline = first->first.first;
        if (deadline > now()) {
            changed_.wait_until(lock, deadline);
            continue;
        }
        {
            Entry entry = std::move(first->second);
            deadlines_.erase(first->first.second);
            entries_.erase(first);
            lock.unlock();
            entry.queue.async(std::move(entry.block));
        }  // what the block captured is released outside the lock
        lock.lock();
    }
}

}  // namespace platform
