#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/System/KernelFigures.h"

namespace sweepora {

// Shares of the processors' time over one interval, in percent, and the ticks the interval held.
struct CPUUsage {
    double system = 0, user = 0, idle = 0, nice = 0, total = 0;
};

// Memory in gigabytes of 1073741824 bytes, mapped from /proc/meminfo (see docs/ARCHITECTURE.md).
struct MemoryUsage {
    double free = 0, active = 0, inactive = 0, wired = 0, compressed = 0;
    double available = 0;  // what the kernel could hand out without swapping (MemAvailable)
};

// Machine-wide figures, each read afresh from the kernel. A value keeps the processor counters of
// its previous CPU reading, so that a view holding one sees the shares of each refresh interval:
// shares counted from start-up would show a machine busy now as idle as its average since boot, and
// barely move from one refresh to the next.
class System {
public:
    enum class Unit { Byte, Kilobyte, Megabyte, Gigabyte };
    static double bytesIn(Unit unit);
    static std::optional<Unit> unitFromBytes(double bytes);

    enum class LOAD_AVG { SHORT, LONG };

    enum class ThermalLevel { Normal, Danger, Crisis, NotPublished, Unknown };
    static std::string rawValue(ThermalLevel level);
    static std::optional<ThermalLevel> thermalLevelFrom(const std::string& text);

    // The shares since this value's previous reading; none on its first reading, when no tick
    // passed, or when a counter went backwards. The new counters are kept in every case.
    std::optional<CPUUsage> usageCPU();

    static std::int64_t physicalCores();
    static std::int64_t logicalCores();
    static double physicalMemory(Unit unit = Unit::Gigabyte);
    static MemoryUsage memoryUsage();
    // The firmware's product name; the processor architecture where the firmware names none.
    static std::string model();
    static std::string platform();

    struct Uname {
        std::string sysname, nodename, release, version, machine;
    };
    static Uname uname();
    struct Uptime {
        std::int64_t days = 0, hrs = 0, mins = 0, secs = 0;
    };
    static Uptime uptime();
    static Uptime uptimeOf(std::int64_t seconds);
    // The 1, 5 and 15 minute averages; both kinds read the same figures, as Linux keeps one set.
    static std::vector<double> loadAverage(LOAD_AVG type = LOAD_AVG::LONG);
    struct ProcessCounts {
        std::int64_t processCount = 0, threadCount = 0;
    };
    static ProcessCounts processCounts();
    // For each of the three load averages, how much processing is still to be had: the processors
    // left idle while fewer threads run than there are processors, else the share one more would get.
    static std::vector<double> machFactor();
    // The limits the processors run under; -1 for a figure the kernel does not give.
    struct CPUPowerStatus {
        double processorSpeed = -1;       // percent of the highest frequency they may reach
        std::int64_t processorCount = -1;  // processors online
        double schedulerTime = -1;        // percent of their time this process's group may take
    };
    static CPUPowerStatus CPUPowerLimit();
    // The kernel publishes no single warning level for the whole machine.
    static ThermalLevel thermalLevel() { return ThermalLevel::NotPublished; }

private:
    std::optional<platform::CpuTimes> loadPrevious_;
};

}  // namespace sweepora
