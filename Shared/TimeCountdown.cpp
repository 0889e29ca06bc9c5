/*
 * Counts seconds on a background queue and calls a handler once the limit is reached. startTimeOut
 * replaces any running timer under the mutex, and each timer event enters tick, which counts, and
 * at the limit takes the timer down before calling the handler.
 */
#include "Shared/TimeCountdown.h"

#include <chrono>
#include <string>

#include "Platform/System/SystemLog.h"

namespace sweepora {

TimeCountdown::TimeCountdown(std::shared_ptr<platform::Clock> clock)
    : clock_(clock ? std::move(clock) : platform::Clock::defaultClock()) {}

std::shared_ptr<TimeCountdown> TimeCountdown::shareInstance() {
    static const std::shared_ptr<TimeCountdown> instance = std::make_shared<TimeCountdown>();
    return instance;
}

void TimeCountdown::startTimeOut(std::int64_t outTime, OverTimeHandle overTimeHandle) {
    std::lock_guard lock(mutex_);
    if (timer_) {
        currentTime_ = 0;
        timer_->cancel();
        timer_.reset();
    }
    if (!currentQueue_) {
        currentQueue_ = platform::DispatchQueue::serial("helperToolTimeCountdown", platform::QoS::background);
    }
    // Raised under the lock on every start and captured by the handler, so tick can tell which
    // start it belongs to.
    const std::uint64_t generation = ++generation_;
    timer_ = platform::DispatchSourceTimer::make(*currentQueue_, clock_);
    timer_->schedule(std::chrono::seconds(0), std::chrono::seconds(1));
    // The handler holds the countdown until the limit is reached, as the running timer does.
    timer_->setEventHandler([self = shared_from_this(), generation, outTime, overTimeHandle = std::move(overTimeHandle)] {
        self->tick(generation, outTime, overTimeHandle);
    });
    timer_->resume();
}

void TimeCountdown::tick(std::uint64_t generation, std::int64_t outTime, const OverTimeHandle& overTimeHandle) {
    std::int64_t count;
    bool overTime;
    {
        std::lock_guard lock(mutex_);
        // A tick that was already on its way when the countdown was restarted belongs to the old run.
        if (generation != generation_ || !timer_) return;
        count = ++currentTime_;
        // The first tick comes at once, so a limit of 3 is reached on the third tick, about two
        // seconds after the start.
        overTime = count >= outTime;
        if (overTime) {
            currentTime_ = 0;
            timer_->cancel();
            timer_.reset();
        }
    }
    SWEEPORA_SYSLOG(notice, "helpTool" + std::to_string(count));
    // Runs after the lock is released, so the handler may call startTimeOut, which takes the same
    // non-recursive mutex. The index is read now, not at the start.
    if (overTime && overTimeHandle) overTimeHandle(currentFinder.load());
}

bool TimeCountdown::isRunning() const {
    std::lock_guard lock(mutex_);
    return timer_.has_value();
}

std::optional<platform::DispatchQueue> TimeCountdown::currentQueue() const {
    std::lock_guard lock(mutex_);
    return currentQueue_;
}

}  // namespace sweepora
