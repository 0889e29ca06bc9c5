#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "Platform/Dispatch/DispatchQueue.h"

namespace platform {

/// The time source of timers and delayed blocks, and the scheduler that delivers them.
/// `SteadyClock` (the default) follows the real monotonic clock; `ManualClock` moves only when a
/// test advances it, so a 20-second countdown is tested without sleeping.
class Clock {
public:
    using Duration = std::chrono::nanoseconds;
    using TimePoint = std::chrono::time_point<std::chrono::steady_clock, Duration>;
    using TimerId = std::uint64_t;

    virtual ~Clock() = default;

    virtual TimePoint now() const = 0;
    /// Submits `block` to `queue` once, when the clock reaches `deadline` (at once when it is
    /// already past). Returns an id for `cancel`.
    virtual TimerId schedule(TimePoint deadline, DispatchQueue queue, DispatchQueue::Block block) = 0;
    /// Drops a scheduled block that has not been submitted yet; returns whether it was dropped.
    virtual bool cancel(TimerId id) = 0;

    /// The real clock, shared by the process.
    static std::shared_ptr<Clock> system();
    /// The clock that timers and `asyncAfter` use when given none: `system()` unless a test set
    /// another. Read when the timer is made.
    static std::shared_ptr<Clock> defaultClock();
    /// Replaces the default clock; null restores `system()`.
    static void setDefaultClock(std::shared_ptr<Clock> clock);
};

}  // namespace platform
