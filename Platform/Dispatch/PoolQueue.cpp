/*
 * Decides when each block may start and leaves the running to the shared pool or, for `sync`, to
 * the calling thread. Blocks and waiting callers share one FIFO; each arrival and each completion
 * admits as many from its front as the rules allow. Global queues skip all of this and go straight
 * to the pool.
 */
#include "Platform/Dispatch/PoolQueue.h"

#include "Platform/Dispatch/Fatal.h"
#include "Platform/Dispatch/ThreadPool.h"

namespace platform {

void PoolQueue::async(Block block) {
    if (kind_ == Kind::global) {
        ThreadPool::shared().submit(qos(), [self = shared_from_this(), block = std::move(block)] {
            self->runAsCurrent(block);
        });
        return;
    }
    enqueue(Item{std::move(block), false, nullptr});
}

void PoolQueue::asyncBarrier(Block block) {
    // A serial queue already runs each block alone and a global one has no barriers, so both take
    // it as a plain block.
    if (kind_ != Kind::concurrent) return async(std::move(block));
    enqueue(Item{std::move(block), true, nullptr});
}

void PoolQueue::sync(Block block) {
    if (kind_ == Kind::global) return runAsCurrent(block);
    if (isCurrent()) {
        if (kind_ == Kind::serial) dispatchFatal("sync on serial queue '" + label() + "' from itself would deadlock");
        // Already admitted through the enclosing block of this queue.
        return runAsCurrent(block);
    }
    auto turn = std::make_shared<Turn>();
    // The item has no block: it only holds the caller's place in line, behind everything queued
    // earlier.
    enqueue(Item{nullptr, false, turn});
    {
        ThreadPool::BlockingScope blocking;
        std::unique_lock lock(turn->mutex);
        turn->granted.wait(lock, [&] { return turn->isGranted; });
    }
    runAsCurrent(block);
    finished(kind_ == Kind::serial);
}

void PoolQueue::enqueue(Item item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
    startReadyLocked();
}

// Call with mutex_ held. Only the front is considered, which keeps the order: with A, B, barrier C
// and D queued, A and B start, C waits until running_ is 0, and D waits behind C.
void PoolQueue::startReadyLocked() {
    while (!items_.empty() && !exclusiveRunning_) {
        const bool isExclusive = exclusive(items_.front());
        if (isExclusive && running_ > 0) return;
        Item item = std::move(items_.front());
        items_.pop_front();
        startLocked(std::move(item), isExclusive);
        if (isExclusive) return;
    }
}

void PoolQueue::startLocked(Item item, bool isExclusive) {
    if (isExclusive) {
        exclusiveRunning_ = true;
    } else {
        ++running_;
    }
    if (item.turn) {
        // The grant may come before the caller starts waiting, as `enqueue` can admit it at once;
        // the flag keeps it from being lost.
        std::lock_guard turnLock(item.turn->mutex);
        item.turn->isGranted = true;
        item.turn->granted.notify_one();
        return;
    }
    // The captured shared_ptr keeps the queue alive until `finished` has returned, even if every
    // handle to it is gone.
    ThreadPool::shared().submit(qos(), [self = shared_from_this(), block = std::move(item.block), isExclusive] {
        self->runAsCurrent(block);
        self->finished(isExclusive);
    });
}

void PoolQueue::finished(bool isExclusive) {
    std::lock_guard lock(mutex_);
    if (isExclusive) {
        exclusiveRunning_ = false;
    } else {
        --running_;
    }
    startReadyLocked();
}

}  // namespace platform
