#pragma once

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "Platform/Dispatch/QoS.h"

namespace platform {

/// The one pool of worker threads behind every queue but the main one. It keeps about as many
/// runnable threads as cores and adds threads while its own threads block (in `sync` or a group
/// wait), so work that a blocked thread waits for can still start. Threads above the core count
/// leave after a while without work.
class ThreadPool {
public:
    using Job = std::function<void()>;

    static ThreadPool& shared();

    void submit(QoS qos, Job job);
    /// Whether no job is queued or running.
    bool isIdle();

    /// Marks the calling pool thread as blocked while it lives; does nothing on other threads.
    class BlockingScope {
    public:
        BlockingScope();
        ~BlockingScope();
        BlockingScope(const BlockingScope&) = delete;
        BlockingScope& operator=(const BlockingScope&) = delete;

    private:
        bool active_;
    };

private:
    ThreadPool();
    void spawnIfNeededLocked();
    void workerLoop();

    std::mutex mutex_;
    std::condition_variable wakeup_;
    std::array<std::deque<Job>, 5> jobs_;  // by QoS, highest first
    std::size_t pending_ = 0;
    int running_ = 0;
    int threads_ = 0;
    int idle_ = 0;
    int blocked_ = 0;
    const int target_;
};

}  // namespace platform
