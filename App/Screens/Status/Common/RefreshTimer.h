#pragma once
#include <chrono>
#include <functional>
#include <optional>

#include "Platform/Dispatch/DispatchSourceTimer.h"

namespace sweepora {

// A repeating timer on the main queue, on the default clock (a test's ManualClock moves it), that
// refreshes what a page shows (held with the others while the test probe looks). The first tick
// comes one interval after start(); invalidate() stops it for good.
class RefreshTimer {
public:
    static RefreshTimer scheduled(std::chrono::milliseconds interval, std::function<void()> tick);
    RefreshTimer(const RefreshTimer&) = default;
    RefreshTimer& operator=(const RefreshTimer&) = default;

    void invalidate() const { timer_.cancel(); }
    bool isValid() const { return !timer_.isCancelled(); }

private:
    explicit RefreshTimer(platform::DispatchSourceTimer timer) : timer_(std::move(timer)) {}
    platform::DispatchSourceTimer timer_;
};

// Invalidates a held timer, if any; the reference stays.
inline void invalidate(std::optional<RefreshTimer>& timer) {
    if (timer) timer->invalidate();
}

}  // namespace sweepora
