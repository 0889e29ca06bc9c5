#include "Platform/Dispatch/MainQueue.h"

#include <memory>
#include <thread>

#include "Platform/Dispatch/Fatal.h"
#include "Platform/Dispatch/SteadyClock.h"
#include "Platform/Dispatch/ThreadPool.h"

namespace platform {
namespace {

// Static initialisation runs on the thread that goes on to run main().
const std::thread::id mainThreadId = std::this_thread::get_id();

// Longest wait between checks of a pump's predicate, which may depend on other threads.
constexpr auto pumpPollInterval = std::chrono::milliseconds(2);

}  // namespace

MainQueue& MainQueue::shared() {
    static MainQueue* queue = new MainQueue;  // never destroyed, like the run loop it stands for
    return *queue;
}

bool MainQueue::isMainThread() { return std::this_thread::get_id() == mainThreadId; }

void MainQueue::async(Block block) {
    if (const auto wake = push(std::move(block))) wake();
}

void MainQueue::enqueue(Block block) { push(std::move(block)); }

std::function<void()> MainQueue::push(Block block) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        blocks_.push_back(std::move(block));
        wake = wake_;
    }
    changed_.notify_all();
    return wake;
}

void MainQueue::sync(Block block) {
    if (isCurrent()) dispatchFatal("sync on the main queue from the main queue would deadlock");
    auto done = std::make_shared<bool>(false);
    if (isMainThread()) {
        async([&block, done] {
            block();
            *done = true;
        });
        while (!*done) drain();
        return;
    }
    auto doneMutex = std::make_shared<std::mutex>();
    auto doneSignal = std::make_shared<std::condition_variable>();
    async([&block, done, doneMutex, doneSignal] {
        block();
        std::lock_guard lock(*doneMutex);
        *done = true;
        doneSignal->notify_all();
    });
    ThreadPool::BlockingScope blocking;
    std::unique_lock lock(*doneMutex);
    doneSignal->wait(lock, [&] { return *done; });
}

void MainQueue::setWakeHandler(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

std::size_t MainQueue::drain() {
    std::size_t count;
    {
        std::lock_guard lock(mutex_);
        count = blocks_.size();
    }
    // Only what was queued at the start runs, so blocks that queue blocks cannot starve the caller.
    // A block that runs a nested loop (a modal alert's) may have drained the rest there.
    std::size_t ran = 0;
    for (; ran < count; ++ran) {
        Block block;
        {
            std::lock_guard lock(mutex_);
            if (blocks_.empty()) break;
            block = std::move(blocks_.front());
            blocks_.pop_front();
        }
        runAsCurrent(block);
    }
    return ran;
}

void MainQueue::run() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !blocks_.empty() || stopRequested_; });
            if (stopRequested_) {
                stopRequested_ = false;
                return;
            }
        }
        drain();
    }
}

void MainQueue::stop() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    changed_.notify_all();
}

bool MainQueue::pumpUntil(const std::function<bool()>& predicate, std::chrono::nanoseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Main blocks a host loop times come due here too: whoever pumps is not running that loop.
        SteadyClock::shared().submitDueMainBlocks();
        drain();
        if (predicate()) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        std::unique_lock lock(mutex_);
        changed_.wait_until(lock, std::min(deadline, now + pumpPollInterval), [&] { return !blocks_.empty(); });
    }
}

}  // namespace platform
