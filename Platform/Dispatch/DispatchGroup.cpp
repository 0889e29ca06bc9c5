/*
 * Keeps a count of outstanding work under one mutex and acts when it falls to zero. The last
 * `leave` takes the stored notifications, queues them with the mutex released, and only then wakes
 * the waiters.
 */
#include "Platform/Dispatch/DispatchGroup.h"

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "Platform/Dispatch/Fatal.h"
#include "Platform/Dispatch/ThreadPool.h"

namespace platform {

struct DispatchGroup::State {
    std::mutex mutex;
    std::condition_variable empty;
    long count = 0;
    int notifying = 0;  // leaves that are queueing their notifications
    // Zero alone is not enough: between the last `leave` and the queueing of its notifications,
    // `count` is 0 but `notifying` is 1, and a waiter must go on waiting.
    bool done() const { return count == 0 && notifying == 0; }
    std::vector<std::pair<DispatchQueue, DispatchQueue::Block>> notifications;
};

DispatchGroup::DispatchGroup() : state_(std::make_shared<State>()) {}

void DispatchGroup::enter() const {
    std::lock_guard lock(state_->mutex);
    ++state_->count;
}

void DispatchGroup::leave() const {
    std::vector<std::pair<DispatchQueue, DispatchQueue::Block>> due;
    {
        std::lock_guard lock(state_->mutex);
        // Checked before the decrement, so the count never goes negative.
        if (state_->count == 0) dispatchFatal("DispatchGroup::leave without a matching enter");
        if (--state_->count > 0) return;
        // Taking the list out under the lock means each notification is queued once, and a reused
        // group starts with an empty one.
        due.swap(state_->notifications);
        ++state_->notifying;
    }
    // Waiters are released only once the notifications are queued, so a wait that returns can
    // rely on them being on their way.
    for (auto& [queue, block] : due) queue.async(std::move(block));
    {
        std::lock_guard lock(state_->mutex);
        --state_->notifying;
    }
    state_->empty.notify_all();
}

void DispatchGroup::async(const DispatchQueue& queue, DispatchQueue::Block block) const {
    enter();
    // The captured copy of the group keeps the state alive until the block has left, even if the
    // caller drops its handle.
    queue.async([group = *this, block = std::move(block)] {
        block();
        group.leave();
    });
}

void DispatchGroup::notify(const DispatchQueue& queue, DispatchQueue::Block block) const {
    {
        std::lock_guard lock(state_->mutex);
        // Tested under the same lock as the append, so the last `leave` cannot slip in between and
        // strand the block.
        if (state_->count > 0) {
            state_->notifications.emplace_back(queue, std::move(block));
            return;
        }
    }
    queue.async(std::move(block));
}

void DispatchGroup::wait() const {
    ThreadPool::BlockingScope blocking;
    std::unique_lock lock(state_->mutex);
    state_->empty.wait(lock, [&] { return state_->done(); });
}

bool DispatchGroup::wait(Duration timeout) const {
    ThreadPool::BlockingScope blocking;
    std::unique_lock lock(state_->mutex);
    // The predicate is tested once more at the timeout, so its result tells whether the group
    // finished.
    return state_->empty.wait_for(lock, timeout, [&] { return state_->done(); });
}

}  // namespace platform
