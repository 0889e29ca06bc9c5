/*
 * Runs a repeating main-queue timer that turns elapsed clock time into progress, so a late tick
 * jumps ahead instead of lengthening the run.
 */
#include "Platform/AppKit/TimedProgress.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace platform {

TimedProgress TimedProgress::start(double duration, Step step, std::function<void()> done) {
    const auto clock = Clock::defaultClock();
    const auto began = clock->now();
    const auto timer = DispatchSourceTimer::make(DispatchQueue::main(), clock);
    timer.setEventHandler([timer, clock, began, duration, step = std::move(step), done = std::move(done)] {
        const double elapsed = std::chrono::duration<double>(clock->now() - began).count();
        // A duration of 0 or less gives 1 on the first tick, without a division.
        const double progress = duration > 0 ? std::min(1.0, elapsed / duration) : 1.0;
        // A false answer also falls through to `done`.
        if (step(progress) && progress < 1) return;
        timer.cancel();
        if (done) done();
    });
    timer.schedule(std::chrono::milliseconds(16), std::chrono::milliseconds(16));
    timer.resume();
    return TimedProgress(timer);
}

}  // namespace platform
