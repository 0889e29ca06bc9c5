/*
 * Works out machine figures from kernel counters and texts, looking up the folders to read through
 * StatusSources::roots() on each call, so a changed root takes effect at the next reading. Only
 * usageCPU() depends on an object: it compares new processor counters with those kept in
 * loadPrevious_, so the same System must be read twice before it gives a result. The other figures
 * need no earlier reading. Where a reading is found to have failed, the caller gets zeros, -1,
 * empty text or no value, so these must be told apart from real figures.
 */
#include "App/Service/Status/System.h"

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <utility>

#include "App/Service/Status/StatusSources.h"
#include "Platform/System/ProcessTable.h"

namespace sweepora {
namespace {

constexpr double gigabyte = 1073741824.0;

// Time spent waiting for input and output is idle time; interrupts and time stolen by a hypervisor
// count as system time.
struct Shares {
    std::uint64_t user, system, idle, nice;
};
// Puts eight counters into four groups that do not overlap, so the differences of the groups add
// up to the whole interval. A system count of 90 with irq 2, softirq 3 and steal 5 becomes 100.
Shares grouped(const platform::CpuTimes& t) {
    return {t.user, t.system + t.irq + t.softirq + t.steal, t.idle + t.iowait, t.nice};
}

}  // namespace

double System::bytesIn(Unit unit) {
    switch (unit) {
        case Unit::Byte: return 1;
        case Unit::Kilobyte: return 1024;
        case Unit::Megabyte: return 1048576;
        case Unit::Gigabyte: return gigabyte;
    }
    // Reached only by a value outside the enumerators; a factor of 1 leaves a figure divided by it
    // unchanged.
    return 1;
}

// The exact comparison of doubles works because each factor is a power of two, which a double
// holds without rounding. 1048576 gives Megabyte, while 1000000 gives nothing.
std::optional<System::Unit> System::unitFromBytes(double bytes) {
    for (Unit unit : {Unit::Byte, Unit::Kilobyte, Unit::Megabyte, Unit::Gigabyte})
        if (bytesIn(unit) == bytes) return unit;
    return std::nullopt;
}

std::string System::rawValue(ThermalLevel level) {
    switch (level) {
        case ThermalLevel::Normal: return "Normal";
        case ThermalLevel::Danger: return "Danger";
        case ThermalLevel::Crisis: return "Crisis";
        case ThermalLevel::NotPublished: return "Not Published";
        case ThermalLevel::Unknown: return "Unknown";
    }
    return "Unknown";
}

// Inverts rawValue() by comparing its texts, so the two cannot drift apart. The match is exact,
// including case and the blank in "Not Published"; a new level must also be added to this list to
// be found.
std::optional<System::ThermalLevel> System::thermalLevelFrom(const std::string& text) {
    for (ThermalLevel level : {ThermalLevel::Normal, ThermalLevel::Danger, ThermalLevel::Crisis,
                               ThermalLevel::NotPublished, ThermalLevel::Unknown})
        if (rawValue(level) == text) return level;
    return std::nullopt;
}

std::optional<CPUUsage> System::usageCPU() {
    const auto now = platform::KernelFigures::cpuTimes(StatusSources::roots().proc);
    if (!now) {
        StatusSources::report(platform::SystemLog::Level::error, "usageCPU()", "the processor counters cannot be read");
        return std::nullopt;
    }
    // Stored before any of the checks below, so a rejected interval is not measured again. A
    // failed read has already returned and leaves the older counters in place; the next good
    // reading then covers the longer interval.
    const auto previous = std::exchange(loadPrevious_, now);
    if (!previous) return std::nullopt;
    const Shares a = grouped(*previous), b = grouped(*now);
    // The counters are unsigned, so subtracting a larger earlier value would wrap round to a huge
    // number.
    if (b.user < a.user || b.system < a.system || b.idle < a.idle || b.nice < a.nice) return std::nullopt;
    const double user = static_cast<double>(b.user - a.user), system = static_cast<double>(b.system - a.system),
                 idle = static_cast<double>(b.idle - a.idle), nice = static_cast<double>(b.nice - a.nice);
    const double total = system + user + nice + idle;
    if (total <= 0) return std::nullopt;
    // If user grew by 50, system by 10, idle by 40 and nice by 0, the total is 100 ticks and the
    // shares are 50, 10, 40 and 0 percent.
    return CPUUsage{system / total * 100, user / total * 100, idle / total * 100, nice / total * 100, total};
}

std::int64_t System::physicalCores() { return platform::KernelFigures::physicalCores(StatusSources::roots().proc); }

std::int64_t System::logicalCores() { return platform::KernelFigures::logicalCpus(StatusSources::roots().proc); }

// Gives 0 when the total is unknown, which SystemStatusService::memoryRows() takes as a reason to
// show no rows. 17179869184 bytes in the default unit are 16.
double System::physicalMemory(Unit unit) {
    const auto info = platform::KernelFigures::memInfo(StatusSources::roots().proc);
    const auto total = info.find("MemTotal");
    if (total == info.end()) {
        StatusSources::report(platform::SystemLog::Level::error, "physicalMemory(unit:)", "no MemTotal in meminfo");
        return 0;
    }
    return static_cast<double>(total->second) / bytesIn(unit);
}

MemoryUsage System::memoryUsage() {
    const auto info = platform::KernelFigures::memInfo(StatusSources::roots().proc);
    if (info.empty()) {
        StatusSources::report(platform::SystemLog::Level::error, "memoryUsage()", "meminfo cannot be read");
        return {};
    }
    // A field the kernel does not list counts as 0, so a missing Zswap simply yields no compressed
    // share.
    const auto bytes = [&](const char* name) -> double {
        const auto it = info.find(name);
        return it == info.end() ? 0.0 : static_cast<double>(it->second);
    };
    // As free(1) counts: used is what cannot be had back (MemTotal - MemAvailable), free is MemFree,
    // and what lies between is held but given back on demand (caches, reclaimable slabs).
    const double total = bytes("MemTotal"), free = bytes("MemFree");
    const double available = info.count("MemAvailable")
                                 ? bytes("MemAvailable")
                                 : free + bytes("Buffers") + bytes("Cached") + bytes("SReclaimable");
    const double used = std::max(total - available, 0.0);
    MemoryUsage usage;
    usage.free = free / gigabyte;
    usage.available = available / gigabyte;
    usage.inactive = std::max(available - free, 0.0) / gigabyte;
    // The used memory split: the zswap pool, the processes' own pages, and the kernel's rest.
    const double compressed = std::min(bytes("Zswap"), used);
    // Each part is capped by what the earlier ones leave of the used memory, so wired cannot fall
    // below 0. With 16 GB in total, 10 available, 4 free, 1 in Zswap and 4 in AnonPages, used is
    // 6: compressed 1, active 4, wired 1. Inactive is 10 - 4 = 6.
    const double active = std::min(bytes("AnonPages"), used - compressed);
    usage.compressed = compressed / gigabyte;
    usage.active = active / gigabyte;
    usage.wired = (used - compressed - active) / gigabyte;
    return usage;
}

std::string System::model() {
    if (auto name = platform::KernelFigures::productName(StatusSources::roots().sys); !name.empty()) return name;
    return platform();
}

// Shares its name with the namespace without a clash, because a name before "::" is looked up only
// among namespaces and types.
std::string System::platform() { return uname().machine; }

System::Uname System::uname() {
    utsname names{};
    // The leading "::" picks the system call; without it the name would find this method, which
    // takes no argument.
    if (::uname(&names) != 0) return {};
    return {names.sysname, names.nodename, names.release, names.version, names.machine};
}

// Each step keeps only the remainder for the next smaller unit. 93784 seconds are 1 day with 7384
// left, then 2 hours with 184 left, then 3 minutes and 4 seconds.
System::Uptime System::uptimeOf(std::int64_t seconds) {
    Uptime up;
    up.days = seconds / 86400;
    seconds %= 86400;
    up.hrs = seconds / 3600;
    seconds %= 3600;
    up.mins = seconds / 60;
    up.secs = seconds % 60;
    return up;
}

System::Uptime System::uptime() {
    const auto seconds = platform::KernelFigures::uptimeSeconds(StatusSources::roots().proc);
    if (!seconds) {
        StatusSources::report(platform::SystemLog::Level::error, "uptime()", "uptime cannot be read");
        return {};
    }
    return uptimeOf(static_cast<std::int64_t>(*seconds));
}

// The parameter has no name because it does not affect the result. A failed read still gives three
// elements, so callers may index them all.
std::vector<double> System::loadAverage(LOAD_AVG) {
    const auto load = platform::KernelFigures::loadAverage(StatusSources::roots().proc);
    if (!load) return {0, 0, 0};
    return {load->one, load->five, load->fifteen};
}

// The two counts come from separate sources, so an unreadable loadavg sets only the thread count
// to 0 and the process count is still given.
System::ProcessCounts System::processCounts() {
    const auto root = StatusSources::roots().proc;
    const auto load = platform::KernelFigures::loadAverage(root);
    if (!load) StatusSources::report(platform::SystemLog::Level::error, "processCounts()", "loadavg cannot be read");
    return {static_cast<std::int64_t>(platform::ProcessTable::count(root)), load ? load->total : 0};
}

std::vector<double> System::machFactor() {
    const auto load = platform::KernelFigures::loadAverage(StatusSources::roots().proc);
    const auto processors = static_cast<double>(logicalCores());
    if (!load || processors <= 0) {
        StatusSources::report(platform::SystemLog::Level::error, "machFactor()", "loadavg cannot be read");
        return {0, 0, 0};
    }
    // With 8 processors, a load of 2 leaves 8 - 2 = 6 idle, while a load of 15 gives 8 / 16 = 0.5.
    // At a load of exactly 8 the second formula applies and gives 8 / 9.
    const auto factor = [processors](double running) {
        return running < processors ? processors - running : processors / (running + 1);
    };
    return {factor(load->one), factor(load->five), factor(load->fifteen)};
}

System::CPUPowerStatus System::CPUPowerLimit() {
    // Binding the returned temporary to a const reference keeps it alive until the end of the
    // method.
    const auto& roots = StatusSources::roots();
    CPUPowerStatus status;
    const auto online = platform::KernelFigures::onlineCpus(roots.sys);
    if (!online) {
        StatusSources::report(platform::SystemLog::Level::error, "CPUPowerLimit()", "no processor is listed online");
        return status;
    }
    status.processorCount = *online;
    status.processorSpeed = platform::KernelFigures::speedLimitPercent(roots.sys).value_or(-1);
    status.schedulerTime = platform::KernelFigures::schedulerLimitPercent(roots.proc, roots.sys).value_or(-1);
    return status;
}

}  // namespace sweepora
