/*
 * Runs jobs on detached workers that are started on demand, taking the highest class first and
 * each class in order. Submitting a job or blocking a worker may add a thread; a worker that finds
 * no work waits, and leaves after a time if there are too many. All counters change under the one
 * mutex, which is free while a job runs.
 */
#include "Platform/Dispatch/ThreadPool.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {
namespace {

thread_local bool onPoolThread = false;

constexpr int maxThreads = 512;
constexpr auto spareThreadLinger = std::chrono::seconds(5);

}  // namespace

ThreadPool& ThreadPool::shared() {
    // Never destroyed: detached workers may still touch it while the process exits.
    static ThreadPool* pool = new ThreadPool;
    return *pool;
}

// hardware_concurrency may return 0 when the count is unknown; the floor of 4 covers that too.
ThreadPool::ThreadPool() : target_(std::max(4, static_cast<int>(std::thread::hardware_concurrency()))) {}

void ThreadPool::submit(QoS qos, Job job) {
    std::lock_guard lock(mutex_);
    jobs_[static_cast<std::size_t>(qos)].push_back(std::move(job));
    ++pending_;
    spawnIfNeededLocked();
    if (idle_ > 0) wakeup_.notify_one();
}

bool ThreadPool::isIdle() {
    std::lock_guard lock(mutex_);
    return pending_ == 0 && running_ == 0;
}

void ThreadPool::spawnIfNeededLocked() {
    // Idle threads that were notified still count as idle until they wake, so compare with all
    // pending jobs.
    if (static_cast<std::size_t>(idle_) >= pending_) return;
    // Blocked threads do not count towards the target: with a target of 8 and 8 threads, one
    // blocked leaves 7, so a ninth may start. maxThreads caps the total, blocked ones included.
    if (threads_ - blocked_ >= target_ || threads_ >= maxThreads) return;
    // Counted here, not in the new thread, so that submits arriving before it runs already see it.
    ++threads_;
    std::thread([this] { workerLoop(); }).detach();
}

void ThreadPool::workerLoop() {
    onPoolThread = true;
    std::unique_lock lock(mutex_);
    for (;;) {
        while (pending_ == 0) {
            ++idle_;
            const bool timedOut = wakeup_.wait_for(lock, spareThreadLinger) == std::cv_status::timeout;
            --idle_;
            // A job may arrive just as the wait times out, so pending_ is checked again before the
            // thread leaves.
            if (timedOut && pending_ == 0 && threads_ - blocked_ > target_) {
                --threads_;
                return;
            }
        }
        // Always finds a queue: pending_ is the sum of the queue sizes and is not 0 here.
        auto queue = std::find_if(jobs_.begin(), jobs_.end(), [](const auto& q) { return !q.empty(); });
        Job job = std::move(queue->front());
        queue->pop_front();
        --pending_;
        ++running_;
        lock.unlock();
        job();
        job = nullptr;  // release what the block captured before taking the lock again
        lock.lock();
        --running_;
    }
}

ThreadPool::BlockingScope::BlockingScope() : active_(onPoolThread) {
    if (!active_) return;
    ThreadPool& pool = shared();
    std::lock_guard lock(pool.mutex_);
    ++pool.blocked_;
    // Jobs already queued may be what this thread is about to wait for, so a replacement is
    // started now, not at the next submit.
    pool.spawnIfNeededLocked();
}

ThreadPool::BlockingScope::~BlockingScope() {
    if (!active_) return;
    ThreadPool& pool = shared();
    std::lock_guard lock(pool.mutex_);
    --pool.blocked_;
}

}  // namespace platform
