/*
 * Wraps a dispatch timer source whose first delay and period are both `interval`.
 */
#include "App/Screens/Status/Common/RefreshTimer.h"

#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

RefreshTimer RefreshTimer::scheduled(std::chrono::milliseconds interval, std::function<void()> tick) {
    auto timer = platform::DispatchSourceTimer::make(platform::DispatchQueue::main());
    timer.setEventHandler(std::move(tick));
    timer.schedule(interval, interval);
    timer.markAsRefresh();
    // Dispatch sources start suspended, so handler and schedule are in place before the first
    // tick.
    timer.resume();
    return RefreshTimer(std::move(timer));
}

}  // namespace sweepora
