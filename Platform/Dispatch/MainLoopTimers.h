#pragma once

#include <functional>

#include "Platform/Dispatch/Clock.h"

// Lets the host's event loop time the real clock's blocks for the main queue itself, so that a
// main-queue timer wakes the main thread once per fire and no other thread.
namespace platform::MainLoopTimers {

/// The real clock calls `arm(deadline)` when the loop must call `fire()` on the main thread no later
/// than `deadline`: each time a block comes first, and after a `fire` that leaves blocks waiting. It
/// comes on any thread, under the clock's lock: `arm` must not call into the clock or the queues.
/// Blocks already waiting move to the loop. Null gives them back to the clock's own thread, those
/// waiting included: for a main thread without such a loop (daemons, engine tests), as at start.
void setArmHandler(std::function<void(Clock::TimePoint deadline)> arm);
/// Main thread: submits the due blocks to the main queue, in deadline then scheduling order, and
/// drains it. Called early, it submits nothing and arms again.
void fire();

}  // namespace platform::MainLoopTimers
