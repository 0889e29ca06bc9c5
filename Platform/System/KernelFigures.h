#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace platform {

// Where the kernel's figures are read: the real /proc and /sys, or a fixture tree in tests.
struct KernelRoots {
    std::string proc = "/proc";
    std::string sys = "/sys";
};

// Cumulative time of all processors together, in clock ticks, from the "cpu" line of /proc/stat.
struct CpuTimes {
    std::uint64_t user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
};

struct LoadAverage {
    double one = 0, five = 0, fifteen = 0;
    long runnable = 0;  // scheduling entities running or ready now
    long total = 0;     // scheduling entities (threads) in the system
};

class KernelFigures {
public:
    static std::optional<CpuTimes> cpuTimes(const std::string& procRoot);
    // "cpuN" lines of /proc/stat: the processors the kernel schedules on.
    static int logicalCpus(const std::string& procRoot);
    // Distinct (physical id, core id) pairs of /proc/cpuinfo; the logical count where it names none.
    static int physicalCores(const std::string& procRoot);
    static std::optional<LoadAverage> loadAverage(const std::string& procRoot);
    // /proc/meminfo in bytes, by field name ("MemTotal", "MemAvailable", "Active"...).
    static std::map<std::string, std::uint64_t> memInfo(const std::string& procRoot);
    static std::optional<double> uptimeSeconds(const std::string& procRoot);
    // The firmware's product name (DMI), empty where it gives none.
    static std::string productName(const std::string& sysRoot);
    // The processors online now (devices/system/cpu/online, a list of ranges such as "0-3,6").
    static std::optional<int> onlineCpus(const std::string& sysRoot);
    // The highest frequency the processors are held to, in percent of what they could reach
    // (cpufreq's scaling_max_freq against cpuinfo_max_freq, averaged over the processors).
    static std::optional<double> speedLimitPercent(const std::string& sysRoot);
    // The processor time this process's control group may take, in percent of every processor online
    // (cgroup v2 cpu.max; "max" is 100).
    static std::optional<double> schedulerLimitPercent(const std::string& procRoot, const std::string& sysRoot);
};

}  // namespace platform
