#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "Platform/Dispatch/Clock.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Dispatch/DispatchSourceTimer.h"

namespace sweepora {

/// A watchdog that bounds a request in time: once started it ticks at once and then every second
/// on its own background queue "helperToolTimeCountdown", writes "helpTool<N>" to the system log
/// per tick, and on the tick that reaches the limit calls the over-time handler once with
/// `currentFinder`. It cannot be stopped early: users make a late call harmless themselves.
/// Hold it in a std::shared_ptr (a running countdown keeps itself alive).
class TimeCountdown : public std::enable_shared_from_this<TimeCountdown> {
public:
    using OverTimeHandle = std::function<void(std::int64_t)>;

    /// `clock` times the ticks (null: `platform::Clock::defaultClock()`).
    explicit TimeCountdown(std::shared_ptr<platform::Clock> clock = {});

    /// The process-wide instance, made on the first call.
    static std::shared_ptr<TimeCountdown> shareInstance();

    /// Starts, or restarts from zero with the new limit and handler (the earlier handler is
    /// dropped uncalled). A limit of 1 or less fires on the first tick. Returns at once.
    void startTimeOut(std::int64_t outTime, OverTimeHandle overTimeHandle);

    /// Index of the entry being worked on; set by the user, handed to the over-time handler.
    std::atomic<std::int64_t> currentFinder{0};

    /// Ticks counted since the start (0 when idle).
    std::int64_t currentTime() const { return currentTime_.load(); }
    /// Whether a countdown is running.
    bool isRunning() const;
    /// The queue the ticks run on, made on the first start and kept.
    std::optional<platform::DispatchQueue> currentQueue() const;

private:
    void tick(std::uint64_t generation, std::int64_t outTime, const OverTimeHandle& overTimeHandle);

    std::shared_ptr<platform::Clock> clock_;
    std::atomic<std::int64_t> currentTime_{0};
    mutable std::mutex mutex_;  // guards timer_, currentQueue_, generation_
    std::optional<platform::DispatchSourceTimer> timer_;
    std::optional<platform::DispatchQueue> currentQueue_;
    std::uint64_t generation_ = 0;  // tells a tick of the current start from a stale one
};

}  // namespace sweepora
