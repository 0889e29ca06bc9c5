/*
 * Holds scheduled blocks until their deadline and then passes them to their queues, never running
 * one itself. Two maps share one mutex and one id sequence: one is served by a delivery thread,
 * the other by the host's loop through the arm handler. Setting or clearing that handler moves the
 * main queue's blocks between them. Each waiting block also has its deadline recorded by id, so an
 * entry must enter and leave both places under the same lock.
 */
#include "Platform/Dispatch/SteadyClock.h"

#include <thread>

#include "Platform/Dispatch/MainLoopTimers.h"
#include "Platform/Dispatch/MainQueue.h"

namespace platform {

SteadyClock& SteadyClock::shared() {
    // Never destroyed: its delivery thread runs until the process ends.
    static SteadyClock* clock = new SteadyClock;
    return *clock;
}

Clock::TimePoint SteadyClock::now() const {
    return std::chrono::time_point_cast<Duration>(std::chrono::steady_clock::now());
}

Clock::TimerId SteadyClock::schedule(TimePoint deadline, DispatchQueue queue, DispatchQueue::Block block) {
    std::lock_guard lock(mutex_);
    const TimerId id = nextId_++;
    const std::pair key(deadline, id);
    deadlines_.emplace(id, deadline);
    if (armMain_ && queue.isMain()) {
        // Compared before the insertion. With 50 at the front, a new 70 arms nothing, nor does a
        // second 50, whose higher id sorts after the first; a new 30 arms the loop.
        const bool first = mainEntries_.empty() || key < mainEntries_.begin()->first;
        mainEntries_.emplace(key, Entry{std::move(queue), std::move(block)});
        if (first) armMain_(deadline);
        return id;
    }
    startThreadLocked();
    entries_.emplace(key, Entry{std::move(queue), std::move(block)});
    changed_.notify_all();
    return id;
}

// Finds the map key from the id alone. Once the block has been handed to its queue the id is gone,
// so this returns false and the block still runs.
bool SteadyClock::cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    auto found = deadlines_.find(id);
    if (found == deadlines_.end()) return false;
    const std::pair key(found->second, id);
    if (!entries_.erase(key)) mainEntries_.erase(key);
    deadlines_.erase(found);
    return true;
}

void SteadyClock::setMainArmHandler(std::function<void(TimePoint)> arm) {
    std::lock_guard lock(mutex_);
    armMain_ = std::move(arm);
    if (armMain_) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            // Taken before `extract`, which invalidates `it` for the map being walked. The node
            // itself moves over, so key and block stay as they were.
            auto next = std::next(it);
            if (it->second.queue.isMain()) mainEntries_.insert(entries_.extract(it));
            it = next;
        }
        if (!mainEntries_.empty()) armMain_(mainEntries_.begin()->first.first);
    } else if (!mainEntries_.empty()) {
        startThreadLocked();
        entries_.merge(mainEntries_);
        changed_.notify_all();
    }
}

// Reads the time once, so a block that falls due during the loop is left for the next arming. The
// blocks are added with `enqueue`, as the wake handler must not run under the clock's lock.
void SteadyClock::submitDueMainBlocks() {
    std::lock_guard lock(mutex_);
    const TimePoint current = now();
    while (!mainEntries_.empty() && mainEntries_.begin()->first.first <= current) {
        auto first = mainEntries_.begin();
        deadlines_.erase(first->first.second);
        MainQueue::shared().enqueue(std::move(first->second.block));
        mainEntries_.erase(first);
    }
    // Entries here imply a handler: clearing it empties mainEntries_ under the same lock, so the
    // call needs no null check.
    if (!mainEntries_.empty()) armMain_(mainEntries_.begin()->first.first);
}

void SteadyClock::startThreadLocked() {
    if (threadStarted_) return;
    threadStarted_ = true;
    // Detached: the clock is never destroyed.
    std::thread([this] { deliverLoop(); }).detach();
}

// After each wait the front is read again rather than trusted: the wake may mean an earlier
// deadline, a cancelled or moved entry, or nothing at all.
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
            // Unlocked before `async`, because a main queue block calls the wake handler there and
            // that may call back into the clock.
            lock.unlock();
            entry.queue.async(std::move(entry.block));
        }  // what the block captured is released outside the lock
        lock.lock();
    }
}

void MainLoopTimers::setArmHandler(std::function<void(Clock::TimePoint)> arm) {
    SteadyClock::shared().setMainArmHandler(std::move(arm));
}

void MainLoopTimers::fire() {
    SteadyClock::shared().submitDueMainBlocks();
    MainQueue::shared().drain();
}

}  // namespace platform
