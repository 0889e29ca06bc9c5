#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "Platform/Dispatch/Clock.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace platform {

/// A one-shot or repeating timer whose handler runs on a queue; shared by handle.
/// Made suspended: `schedule` sets when it fires, `resume` arms it, `cancel` stops it for good and
/// drops the handler (a handler already running finishes). Rescheduling an armed timer restarts
/// it from now. Time comes from the clock given at `make` (null: `Clock::defaultClock()`).
/// The timer holds that clock weakly: whoever made the clock keeps it alive while the timer runs.
/// An armed timer stays alive while it is armed, even when no handle is left, like a system timer.
class DispatchSourceTimer {
public:
    using Duration = std::chrono::nanoseconds;
    using Handler = std::function<void()>;

    static DispatchSourceTimer make(DispatchQueue queue, std::shared_ptr<Clock> clock = {});

    /// First fire `delay` from now (zero: at once), then every `repeating` if given. A repeating
    /// period below one millisecond is raised to it. Missed periods are skipped, not bunched.
    void schedule(Duration delay, std::optional<Duration> repeating = std::nullopt) const;
    void setEventHandler(Handler handler) const;
    void resume() const;
    void cancel() const;
    bool isCancelled() const;

    /// Marks a repeating timer as one that refreshes what is shown (a page's live figures): while
    /// refreshes are held, it skips its fires as periods missed. Animations and every other timer
    /// go on, so the test probe's two looks at a screen see it keep still and nothing left halfway.
    void markAsRefresh() const;
    static void holdRefreshes(bool held);

    friend bool operator==(const DispatchSourceTimer& a, const DispatchSourceTimer& b) {
        return a.state_ == b.state_;
    }

private:
    struct State;
    explicit DispatchSourceTimer(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace platform
