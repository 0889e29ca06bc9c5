#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "Platform/Dispatch/DispatchQueue.h"

namespace platform {

/// Counts outstanding work; shared by handle (copies are the same group).
/// `notify` blocks run once, each on its queue, when the count falls to zero; a group whose count
/// is already zero runs them at once. Afterwards the group can be used again.
class DispatchGroup {
public:
    using Duration = std::chrono::nanoseconds;

    DispatchGroup();

    void enter() const;
    /// Balances one `enter`; a `leave` without one aborts the process (a programming error).
    void leave() const;
    /// Submits `block` to `queue` inside an `enter` / `leave` pair.
    void async(const DispatchQueue& queue, DispatchQueue::Block block) const;
    void notify(const DispatchQueue& queue, DispatchQueue::Block block) const;
    /// Waits until the count is zero; real time.
    void wait() const;
    /// Waits at most `timeout`; returns whether the count reached zero (false: timed out).
    bool wait(Duration timeout) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
