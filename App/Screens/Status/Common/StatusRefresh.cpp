/*
 * Holds the four page timers and the processor reader, whose construction-time reading opens the
 * first interval.
 */
#include "App/Screens/Status/Common/StatusRefresh.h"

namespace sweepora {

StatusRefresh::StatusRefresh() { system_.usageCPU(); }

void StatusRefresh::start(Ticks ticks) {
    // Earlier timers are cancelled before their handles are overwritten.
    stop();
    using std::chrono::milliseconds;
    cpuTimer = RefreshTimer::scheduled(milliseconds(3000), std::move(ticks.cpu));
    memoryTimer = RefreshTimer::scheduled(milliseconds(3000), std::move(ticks.memory));
    diskTimer = RefreshTimer::scheduled(milliseconds(3000), std::move(ticks.disk));
    batteryTimer = RefreshTimer::scheduled(milliseconds(5000), std::move(ticks.battery));
}

// The cancelled timers stay in their fields, so a second stop is harmless.
void StatusRefresh::stop() {
    invalidate(memoryTimer);
    invalidate(cpuTimer);
    invalidate(diskTimer);
    invalidate(batteryTimer);
}

// Returns a reference to the stored rows, which a later call may replace; copy them to keep them.
const std::vector<StatusRow>& StatusRefresh::cpuRows() {
    // An interval without a figure keeps the shares of the one before.
    if (auto rows = SystemStatusService::getCPUInfo(system_); !rows.empty()) lastCPURows_ = std::move(rows);
    return lastCPURows_;
}

}  // namespace sweepora
