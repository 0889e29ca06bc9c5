#pragma once
#include <functional>
#include <utility>

#include "Platform/Dispatch/DispatchSourceTimer.h"

namespace platform {

// A progress from 0 to 1 over `duration` seconds of the default clock (a test's manual clock drives
// it), stepped on the main queue about every 16 ms; the main queue is never held between steps.
// `step` gets each progress, the last one 1, and answers whether to go on (false ends it at once);
// `done` runs once after the last step. Cancelled, no step nor `done` runs any more.
class TimedProgress {
public:
    using Step = std::function<bool(double progress)>;

    static TimedProgress start(double duration, Step step, std::function<void()> done);
    void cancel() const { timer_.cancel(); }

private:
    explicit TimedProgress(DispatchSourceTimer timer) : timer_(std::move(timer)) {}
    DispatchSourceTimer timer_;
};

}  // namespace platform
