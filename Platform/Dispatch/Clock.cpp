/*
 * Hands out the process-wide clock and a replaceable default, guarded by a mutex so that threads
 * may read and replace it concurrently.
 */
#include "Platform/Dispatch/Clock.h"

#include <mutex>

#include "Platform/Dispatch/SteadyClock.h"

namespace platform {
namespace {

std::mutex defaultMutex;
std::shared_ptr<Clock> defaultOverride;

}  // namespace

std::shared_ptr<Clock> Clock::system() {
    // The empty deleter keeps the handle from destroying the shared instance.
    static const std::shared_ptr<Clock> clock(&SteadyClock::shared(), [](Clock*) {});
    return clock;
}

std::shared_ptr<Clock> Clock::defaultClock() {
    std::lock_guard lock(defaultMutex);
    return defaultOverride ? defaultOverride : system();
}

void Clock::setDefaultClock(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(defaultMutex);
    defaultOverride = std::move(clock);
}

}  // namespace platform
