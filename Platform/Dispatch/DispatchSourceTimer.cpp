/*
 * Builds timers out of single scheduled blocks: a clock submits `fire` to the timer's queue, and a
 * repeating timer arms its next fire before it runs the handler. All handles share one `State`,
 * whose mutex guards every change, while the handler itself runs outside it. A generation number,
 * raised by `schedule` and `resume`, makes fires that were already submitted under older settings
 * harmless.
 */
#include "Platform/Dispatch/DispatchSourceTimer.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace platform {
namespace {

// Also keeps the period from being zero, by which `fire` would divide.
constexpr DispatchSourceTimer::Duration minimumPeriod = std::chrono::milliseconds(1);

// Shared by all timers, each with its own mutex, hence atomic.
std::atomic<bool> refreshesHeld{false};

}  // namespace

struct DispatchSourceTimer::State : std::enable_shared_from_this<State> {
    State(DispatchQueue q, std::shared_ptr<Clock> c) : queue(std::move(q)), clock(std::move(c)) {}

    // Arms the next fire; a fire of an older arming finds the generation changed and does nothing.
    void armLocked(Clock::TimePoint deadline) {
        // Drops the previous arming first, so at most one scheduled block is remembered in
        // `pending`.
        disarmLocked();
        auto clock = this->clock.lock();
        if (!clock) return;
        // The block holds a strong reference to the state, which keeps an armed timer alive
        // without any handle.
        pending = clock->schedule(deadline, queue, [self = shared_from_this(), generation = generation, deadline] {
            self->fire(generation, deadline);
        });
    }

    void disarmLocked() {
        auto clock = this->clock.lock();
        // The clock may have submitted the block already, too late to cancel; the checks at the
        // top of `fire` cover that case.
        if (pending && clock) clock->cancel(*pending);
        pending.reset();
    }

    void fire(std::uint64_t firedGeneration, Clock::TimePoint deadline) {
        std::shared_ptr<const Handler> current;
        {
            std::lock_guard lock(mutex);
            if (cancelled || !resumed || firedGeneration != generation) return;
            // This arming is used up, so there is nothing left to cancel under its id.
            pending.reset();
            if (repeating) {
                // Skips periods missed while the queue was busy rather than firing them in a burst.
                const Clock::TimePoint now = nowLocked();
                Clock::TimePoint next = deadline + *repeating;
                // Stays on the original grid and lands strictly after now. With a deadline of 100
                // ms, a period of 10 and now at 135, 35 / 10 + 1 gives 4 periods, so the next fire
                // is at 140; at exactly 130 it is 140 as well.
                if (next <= now) next = deadline + ((now - deadline) / *repeating + 1) * *repeating;
                armLocked(next);
                // Returns only after the next fire is armed, so a held timer keeps its rhythm and
                // carries on when released. One-shot timers never get here.
                if (refresh && refreshesHeld) return;
            }
            current = handler;  // a handler that cancels its own timer stays alive while it runs
        }
        // Called without the mutex, so a handler may reschedule or cancel its own timer without
        // deadlock.
        if (current && *current) (*current)();
    }

    Clock::TimePoint nowLocked() const {
        auto clock = this->clock.lock();
        // The zero time for a vanished clock does no harm, as `armLocked` then arms nothing.
        return clock ? clock->now() : Clock::TimePoint{};
    }

    const DispatchQueue queue;
    // Weak: a clock's scheduled blocks hold the timer, so a strong link back would never be freed.
    const std::weak_ptr<Clock> clock;
    std::mutex mutex;
    std::shared_ptr<const Handler> handler;
    Duration delay{0};
    std::optional<Duration> repeating;
    bool scheduled = false;
    bool resumed = false;
    bool cancelled = false;
    bool refresh = false;
    std::uint64_t generation = 0;
    std::optional<Clock::TimerId> pending;
};

DispatchSourceTimer DispatchSourceTimer::make(DispatchQueue queue, std::shared_ptr<Clock> clock) {
    if (!clock) clock = Clock::defaultClock();
    return DispatchSourceTimer(std::make_shared<State>(std::move(queue), std::move(clock)));
}

void DispatchSourceTimer::schedule(Duration delay, std::optional<Duration> repeating) const {
    std::lock_guard lock(state_->mutex);
    if (state_->cancelled) return;
    state_->delay = std::max(delay, Duration::zero());
    state_->repeating = repeating ? std::optional(std::max(*repeating, minimumPeriod)) : std::nullopt;
    state_->scheduled = true;
    ++state_->generation;
    // Before `resume` the settings are only stored; the delay then counts from the resume, not
    // from this call.
    if (state_->resumed) state_->armLocked(state_->nowLocked() + state_->delay);
}

void DispatchSourceTimer::setEventHandler(Handler handler) const {
    auto shared = std::make_shared<const Handler>(std::move(handler));
    std::lock_guard lock(state_->mutex);
    // The old handler moves into `shared`, which outlives the lock, so whatever it captured is
    // destroyed after the mutex is released.
    if (!state_->cancelled) std::swap(state_->handler, shared);
}

void DispatchSourceTimer::resume() const {
    std::lock_guard lock(state_->mutex);
    if (state_->cancelled || state_->resumed) return;
    state_->resumed = true;
    ++state_->generation;
    // A timer resumed before it was scheduled arms nothing yet; the later `schedule` does it.
    if (state_->scheduled) state_->armLocked(state_->nowLocked() + state_->delay);
}

void DispatchSourceTimer::cancel() const {
    // Declared before the lock so that it is destroyed after the unlock: destroying a handler may
    // run code that uses this timer.
    std::shared_ptr<const Handler> dropped;
    std::lock_guard lock(state_->mutex);
    state_->cancelled = true;
    state_->disarmLocked();
    dropped.swap(state_->handler);
}

void DispatchSourceTimer::markAsRefresh() const {
    std::lock_guard lock(state_->mutex);
    state_->refresh = true;
}

void DispatchSourceTimer::holdRefreshes(bool held) { refreshesHeld = held; }

bool DispatchSourceTimer::isCancelled() const {
    std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

}  // namespace platform
