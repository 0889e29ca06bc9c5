#pragma once
#include <memory>

#include "App/Screens/Status/Popover/GraphView.h"
#include "App/Service/Status/System.h"

namespace sweepora {

class VolumeInfo;

// The user share of the processors over the interval since the previous refresh.
class CPUView : public GraphView {
public:
    explicit CPUView(platform::Rect frame);
    void redraw() override;
    static Figures figuresFor(double userShare, std::int64_t cores);

private:
    System system_;
    // Read once: the kernel's processor listing is slow to produce and the count does not change.
    const std::int64_t cores_;
};

// Physical memory, and the part of it in use: what the kernel could not hand out without swapping.
// The kernel's free figure leaves out the caches it hands back on demand, so a bar of everything but
// it would show a machine with a warm file cache as full; Available is what it could hand out.
class MemoryView : public GraphView {
public:
    explicit MemoryView(platform::Rect frame);
    void redraw() override;
    // The header gives `installed`, the bar the share of `physical` (read now) in use.
    static Figures figuresFor(double installed, double physical, double available);

    // Read once, for the header.
    const double physicalMemory;
};

// The main volume's capacity and free space.
class DiskView : public GraphView {
public:
    explicit DiskView(platform::Rect frame);
    void redraw() override;
    static Figures figuresFor(std::int64_t capacity, std::int64_t available);

    std::shared_ptr<VolumeInfo> volumeInfo;
};

// The battery's charge; on a machine without one, after its first refresh, the header says so and
// later refreshes do nothing.
class BatteryView : public GraphView {
public:
    explicit BatteryView(platform::Rect frame);
    void redraw() override;
    static Figures figuresFor(std::int64_t current, std::int64_t maximum, const std::string& time);
    static Figures noBattery();

    static bool batteryIsOpen;
};

}  // namespace sweepora
