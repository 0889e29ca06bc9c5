#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Dispatch/QoS.h"

namespace platform {

class Clock;
class WorkQueue;

/// A queue of blocks, shared by handle: copies of a `DispatchQueue` are the same queue.
///
/// - `main()` is the process's run loop. Its blocks run only on the main thread (the thread that
///   runs `main`), when that thread drains it: the Qt application from its event loop (install a
///   wake handler with `setMainWakeHandler` and call `drainMain()` from it), daemons with
///   `runMain()` / `stopMain()`, tests with `pumpMainUntil()`.
/// - `global(qos)` are concurrent queues on the one shared thread pool.
/// - `serial(label, qos)` runs one block at a time in submission order;
///   `concurrent(label, qos)` runs blocks side by side, except a barrier block, which waits for
///   the blocks before it and runs alone.
/// The pool grows while its threads block in `sync` or `DispatchGroup::wait`, so nested waits do
/// not starve it.
/// One-time initialisation needs nothing of ours: std::call_once or a function-local static.
class DispatchQueue {
public:
    using Block = std::function<void()>;
    using Duration = std::chrono::nanoseconds;

    static DispatchQueue main();
    static DispatchQueue global(QoS qos = QoS::default_);
    static DispatchQueue serial(std::string label, QoS qos = QoS::default_);
    static DispatchQueue concurrent(std::string label, QoS qos = QoS::default_);

    const std::string& label() const;
    QoS qos() const;
    bool isMain() const;
    /// Whether the calling thread is running a block of this queue (directly or through `sync`
    /// nested inside one of its blocks).
    bool isCurrent() const;

    void async(Block block) const;
    /// Runs `block` and returns when it has run. On a concurrent queue, called from one of the
    /// queue's own blocks, the block runs at once (no deadlock). On a serial queue (or the main
    /// queue), called from one of its own blocks, it would deadlock: the process aborts with a
    /// message. Called on the main thread outside any main block, `main().sync` drains the main
    /// queue up to and including `block`.
    void sync(Block block) const;
    /// On a concurrent queue: waits for the blocks submitted before it, runs alone, then lets the
    /// later ones start. On a serial queue it is a plain `async`; on a global queue too.
    void asyncBarrier(Block block) const;
    /// Submits `block` after `delay`, measured on `clock` (null: `Clock::defaultClock()`).
    void asyncAfter(Duration delay, Block block, std::shared_ptr<Clock> clock = {}) const;

    friend bool operator==(const DispatchQueue& a, const DispatchQueue& b) { return a.impl_ == b.impl_; }

    // ----- Main run loop -----

    /// Whether the caller is the main thread.
    static bool isMainThread();
    /// Called from any thread each time a block is added to the main queue (null: none). The
    /// application posts an event to its GUI thread from it and calls `drainMain()` there.
    static void setMainWakeHandler(std::function<void()> wake);
    /// Runs the main blocks queued at the time of the call; returns how many ran. Main thread only.
    static std::size_t drainMain();
    /// Runs the main queue until `stopMain()`; a stop asked before the call ends it at once.
    static void runMain();
    /// Makes `runMain()` return once the blocks it is draining have run; callable from any thread.
    static void stopMain();
    /// Drains the main queue until `predicate` holds or `timeout` passes (real time); returns
    /// whether it held. `predicate` is checked on the main thread between blocks.
    static bool pumpMainUntil(const std::function<bool()>& predicate, Duration timeout);
    /// Main thread: drains the main queue until no block of the other queues is queued or running,
    /// or `timeout` passes; returns whether they finished. What their blocks queue meanwhile is
    /// waited for too; blocks timed for later are not. For the end of what those blocks use (the
    /// toolkit, at quit).
    static bool finishWork(Duration timeout);

private:
    explicit DispatchQueue(std::shared_ptr<WorkQueue> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<WorkQueue> impl_;
};

}  // namespace platform
