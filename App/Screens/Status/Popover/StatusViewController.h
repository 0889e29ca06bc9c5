#pragma once
#include <memory>
#include <optional>
#include <string>

#include "App/Screens/Status/Common/RefreshTimer.h"
#include "Platform/AppKit/ViewController.h"

namespace platform {
class Button;
class TextField;
}  // namespace platform

namespace sweepora {

class BatteryView;
class CPUView;
class DiskView;
class GraphView;
class MemoryView;
class StatusDetailMemoryView;

// The content of the status item's popover: the battery gauge, the CPU, memory, disk and battery
// graphs, and a button that brings the main window forward. While it is shown, four timers refresh
// the graphs (CPU and memory every 2 s, disk and battery every 5 s) and the gauge animates; when it
// closes, all of them stop.
class StatusViewController : public platform::ViewController {
public:
    static constexpr double width = 460;
    static constexpr double height = 600;

    std::weak_ptr<DiskView> dbView;
    std::weak_ptr<MemoryView> memoryView;
    std::weak_ptr<CPUView> cpuView;
    std::weak_ptr<BatteryView> batteryView;
    std::weak_ptr<platform::Button> optimizeBtn;
    std::weak_ptr<platform::TextField> memoryLable;
    std::weak_ptr<StatusDetailMemoryView> rippleView;

    std::optional<RefreshTimer> memoryTimer;
    std::optional<RefreshTimer> cpuTimer;
    std::optional<RefreshTimer> dbTimer;
    std::optional<RefreshTimer> batteryTimer;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;

    // Redraws the graph that `tag` names ("cpu", "disk", "battery", "memory"); any other does nothing.
    void startTimer(const std::string& tag);
    // Brings the main window forward, which closes the popover as it loses the focus.
    void showMainWindow();

private:
    void stopTimers();
    std::shared_ptr<GraphView> graph(const std::string& tag) const;
};

}  // namespace sweepora
