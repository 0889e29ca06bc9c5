#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "App/Screens/Status/Common/RefreshTimer.h"
#include "App/Service/Status/System.h"
#include "App/Service/Status/SystemStatusService.h"

namespace sweepora {

// The refresh cycle both skins' status dashboards share: the processor reader with the shares of its
// last interval (shares counted since boot hardly move between two refreshes, so a busy processor
// would read as idle), and the timers that run while the page is shown (CPU, memory and disk every 3 s,
// the battery every 5 s, on the main queue).
class StatusRefresh {
public:
    struct Ticks {
        std::function<void()> cpu, memory, disk, battery;
    };

    // The reader's first interval starts now.
    StatusRefresh();

    // Replaces the timers running (a page shown again, or restyled, is not refreshed twice).
    void start(Ticks ticks);
    // The same with the page's own setCPU, setMemory, setDisk and setBattery, while it lives, and
    // every figure shown now: a page appearing, or restyled in a new look, draws them in that look.
    template <class Page>
    void start(const std::weak_ptr<Page>& page) {
        const auto tick = [page](void (Page::*refresh)()) {
            return [page, refresh] {
                if (const auto shown = page.lock()) ((*shown).*refresh)();
            };
        };
        start({tick(&Page::setCPU), tick(&Page::setMemory), tick(&Page::setDisk), tick(&Page::setBattery)});
        if (const auto shown = page.lock()) showAll(*shown);
    }
    void stop();
    // Every figure of `page` shown again now (a change of language).
    template <class Page>
    static void showAll(Page& page) {
        page.setCPU();
        page.setMemory();
        page.setDisk();
        page.setBattery();
    }

    // The shares of the latest interval that had processor ticks; none before the first one.
    const std::vector<StatusRow>& cpuRows();

    std::optional<RefreshTimer> memoryTimer, cpuTimer, diskTimer, batteryTimer;

private:
    System system_;
    std::vector<StatusRow> lastCPURows_;
};

}  // namespace sweepora
