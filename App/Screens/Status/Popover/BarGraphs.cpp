#include "App/Screens/Status/Popover/BarGraphs.h"

#include <cstdio>

#include "App/Service/Status/Battery.h"
#include "App/Service/Status/VolumeInfo.h"
#include "App/UI/Text/ByteCount.h"

namespace sweepora {
namespace {

std::string oneDecimal(double value, const char* unit) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f%s", value, unit);
    return text;
}

std::string twoDecimals(double value, const char* unit) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f%s", value, unit);
    return text;
}

}  // namespace

bool BatteryView::batteryIsOpen = true;

CPUView::CPUView(platform::Rect frame) : GraphView(frame), cores_(System::physicalCores()) {
    // The first reading only sets the base the first refresh measures from: a fresh reader at each
    // refresh would show the share since the machine started, not the load now.
    system_.usageCPU();
}

GraphView::Figures CPUView::figuresFor(double userShare, std::int64_t cores) {
    return {label("CPU") + " : ",
            std::to_string(cores) + " " + label("Core"),
            true,
            userShare / 100,
            "dashboard_graphic_cpu_use_bg_gradual",
            "dashboard_graphic_cpu_free_bg_gradual",
            {label("Used"), oneDecimal(userShare, "%")},
            {label("Available"), oneDecimal((1 - userShare / 100) * 100, "%")}};
}

void CPUView::redraw() {
    // An interval without a figure (no tick passed) keeps what is shown; before the first figure
    // the bar is empty and the shares unknown.
    if (const auto usage = system_.usageCPU()) {
        show(figuresFor(usage->user, cores_));
    } else if (!shownFigures()) {
        Figures unknown = figuresFor(0, cores_);
        unknown.used.value = unknown.track.value = "--";
        show(std::move(unknown));
    }
}

MemoryView::MemoryView(platform::Rect frame) : GraphView(frame), physicalMemory(System::physicalMemory()) {}

GraphView::Figures MemoryView::figuresFor(double installed, double physical, double available) {
    const double used = physical > 0 ? physical - available : 0;
    // One decimal: the kernel's total leaves out what firmware and kernel keep, so it is never a
    // whole number of gigabytes, and its shortest exact form runs to seventeen digits.
    return {label("Memory") + " : ",
            oneDecimal(installed, " GB"),
            true,
            physical > 0 ? used / physical : 0,
            "dashboard_graphic_memory_use_bg_gradual",
            "dashboard_graphic_cpu_free_bg_gradual",
            {label("Used"), twoDecimals(used, " GB")},
            {label("Available"), twoDecimals(available, " GB")}};
}

void MemoryView::redraw() {
    show(figuresFor(physicalMemory, System::physicalMemory(), System::memoryUsage().available));
}

DiskView::DiskView(platform::Rect frame) : GraphView(frame), volumeInfo(VolumeInfo::getMainVolume()) {}

GraphView::Figures DiskView::figuresFor(std::int64_t capacity, std::int64_t available) {
    const std::int64_t used = capacity - available;
    return {label("Disk") + " : ",
            label(" in Total") + " " + ByteCount::fileText(capacity),
            true,
            capacity > 0 ? static_cast<double>(static_cast<float>(used) / static_cast<float>(capacity)) : 0,
            "dashboard_graphic_disk_use_bg_gradual",
            "dashboard_graphic_cpu_free_bg_gradual",
            {label("Used"), ByteCount::fileText(used)},
            {label("Available"), ByteCount::fileText(available)}};
}

void DiskView::redraw() {
    // Read at each refresh: a volume not known yet when the popover was made would otherwise never
    // get its total.
    volumeInfo = VolumeInfo::getMainVolume();
    show(volumeInfo ? figuresFor(volumeInfo->capacity, volumeInfo->available) : figuresFor(0, 0));
}

BatteryView::BatteryView(platform::Rect frame) : GraphView(frame) {}

GraphView::Figures BatteryView::figuresFor(std::int64_t current, std::int64_t maximum, const std::string& time) {
    const auto share = [&](std::int64_t part) {
        return maximum > 0 ? static_cast<double>(static_cast<float>(part) / static_cast<float>(maximum)) : 0;
    };
    return {label("Battery") + " : ",
            time,
            true,
            // The charge held, charging or not, as the legend beside it reads: the empty share drawn
            // while discharging would contradict its "Used" figure.
            share(current),
            "dashboard_graphic_battery_use_bg_gradual",
            "dashboard_graphic_battery_free_bg_gradual",
            {label("Used"), std::to_string(current) + " mAh"},
            {label("Left"), std::to_string(maximum - current) + " mAh"}};
}

// Said rather than left blank: an empty graph would not tell a machine without a battery from a
// failed reading.
GraphView::Figures BatteryView::noBattery() {
    Figures figures;
    figures.title = label("Battery") + " : ";
    figures.text = label("No Battery");
    figures.bar = false;
    return figures;
}

void BatteryView::redraw() {
    if (!batteryIsOpen) {
        if (!shownFigures()) show(noBattery());
        return;
    }
    Battery battery;
    if (battery.open() != Battery::kIOReturnSuccess) {
        batteryIsOpen = false;
        show(noBattery());
        return;
    }
    const auto current = battery.currentCapacity().value_or(0), maximum = battery.maxCapactiy().value_or(0);
    // The kernel gives no time left while the battery is full or its rate is not known yet.
    show(figuresFor(current, maximum, battery.timeRemainingFormatted().value_or(label("Unknown"))));
}

}  // namespace sweepora
