/*
 * Reads processor, memory, load and firmware figures from text files below the given proc and sys
 * roots and turns them into numbers. Each call opens its files anew and nothing is kept between
 * calls, so the order of calls does not matter. A figure that cannot be read comes back as an
 * empty optional, a zero, or an empty map or string. The scheduler limit builds on the count of
 * online processors, and the physical core count falls back on the logical one.
 */
#include "Platform/System/KernelFigures.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "Platform/Foundation/FileManager.h"

namespace platform {

// The ticks add up from boot, so a current load takes the difference between two readings.
std::optional<CpuTimes> KernelFigures::cpuTimes(const std::string& procRoot) {
    std::ifstream in(procRoot + "/stat");
    std::string label;
    CpuTimes t;
    // The whole word must be "cpu", the line of totals; a line of one processor such as "cpu0" is
    // refused.
    if (!(in >> label) || label != "cpu") return std::nullopt;
    if (!(in >> t.user >> t.nice >> t.system >> t.idle)) return std::nullopt;
    // Kernels before 2.6 stop after idle; the later fields stay 0.
    in >> t.iowait >> t.irq >> t.softirq >> t.steal;
    return t;
}

int KernelFigures::logicalCpus(const std::string& procRoot) {
    std::ifstream in(procRoot + "/stat");
    std::string line;
    int count = 0;
    // The digit after "cpu" leaves out the line of totals. An unreadable file counts as 0.
    while (std::getline(in, line))
        if (line.rfind("cpu", 0) == 0 && line.size() > 3 && std::isdigit(static_cast<unsigned char>(line[3])))
            ++count;
    return count;
}

int KernelFigures::physicalCores(const std::string& procRoot) {
    std::ifstream in(procRoot + "/cpuinfo");
    std::string line, physical;
    // Threads of one core share both ids and fall together in the set: eight processors naming
    // four core ids on one package give 4. The physical id is remembered because it comes before
    // the core id in a processor's block.
    std::set<std::pair<std::string, std::string>> cores;
    const auto value = [&] { return line.substr(line.find(':') + 1); };
    while (std::getline(in, line)) {
        if (line.rfind("physical id", 0) == 0) physical = value();
        else if (line.rfind("core id", 0) == 0) cores.emplace(physical, value());
    }
    return cores.empty() ? logicalCpus(procRoot) : static_cast<int>(cores.size());
}

std::optional<LoadAverage> KernelFigures::loadAverage(const std::string& procRoot) {
    std::ifstream in(procRoot + "/loadavg");
    LoadAverage load;
    char slash = 0;
    // A line such as "0.52 0.58 0.59 2/1234 5678" gives 2 runnable of 1234 in total; the last
    // number is left unread.
    if (!(in >> load.one >> load.five >> load.fifteen >> load.runnable >> slash >> load.total) || slash != '/')
        return std::nullopt;
    return load;
}

std::map<std::string, std::uint64_t> KernelFigures::memInfo(const std::string& procRoot) {
    std::map<std::string, std::uint64_t> fields;
    const auto contents = FileManager::contentsOfFile(procRoot + "/meminfo");
    if (!contents) return fields;
    // The views below point into contents, which lives until the return; only the field names are
    // copied.
    std::string_view rest = *contents;
    const auto skipSpaces = [](std::string_view& v) {
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    };
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto colon = line.find(':');
        // A line without a colon or a leading number is skipped, and the other fields are still
        // read.
        if (colon == std::string_view::npos) continue;
        std::string_view value = line.substr(colon + 1);
        skipSpaces(value);
        std::uint64_t amount = 0;
        const auto [after, error] = std::from_chars(value.data(), value.data() + value.size(), amount);
        if (error != std::errc()) continue;
        value.remove_prefix(std::size_t(after - value.data()));
        skipSpaces(value);
        // "MemTotal: 16384 kB" is stored as 16777216 bytes, while a field without the unit, such
        // as HugePages_Total, stays a plain count.
        const bool kilobytes = value.substr(0, value.find_first_of(" \t")) == "kB";
        fields[std::string(line.substr(0, colon))] = kilobytes ? amount * 1024 : amount;
    }
    return fields;
}

std::optional<double> KernelFigures::uptimeSeconds(const std::string& procRoot) {
    std::ifstream in(procRoot + "/uptime");
    double seconds = 0;
    // The file's first number is the uptime; the second, idle time, is not read.
    if (!(in >> seconds)) return std::nullopt;
    return seconds;
}

std::string KernelFigures::productName(const std::string& sysRoot) {
    std::ifstream in(sysRoot + "/devices/virtual/dmi/id/product_name");
    std::string name;
    // A missing file leaves name empty, which is also the answer then.
    std::getline(in, name);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
    return name;
}

std::optional<int> KernelFigures::onlineCpus(const std::string& sysRoot) {
    std::ifstream in(sysRoot + "/devices/system/cpu/online");
    std::string list;
    if (!std::getline(in, list)) return std::nullopt;
    int count = 0;
    std::istringstream ranges(list);
    std::string range;
    // For "0-3,6" the first range adds 3 - 0 + 1 = 4 and the second 1, which makes 5. One
    // malformed range voids the whole answer rather than giving a count too low.
    while (std::getline(ranges, range, ',')) {
        int first = 0, last = 0;
        char dash = 0;
        std::istringstream parts(range);
        if (!(parts >> first)) return std::nullopt;
        // No character after the first number means a single processor, not an error.
        if (parts >> dash) {
            if (dash != '-' || !(parts >> last) || last < first) return std::nullopt;
        } else {
            last = first;
        }
        count += last - first + 1;
    }
    if (count == 0) return std::nullopt;
    return count;
}

std::optional<double> KernelFigures::speedLimitPercent(const std::string& sysRoot) {
    const std::string cpus = sysRoot + "/devices/system/cpu";
    const auto frequency = [](const std::string& path) -> std::optional<double> {
        std::ifstream in(path);
        double khz = 0;
        if (!(in >> khz) || khz <= 0) return std::nullopt;
        return khz;
    };
    double sum = 0;
    int counted = 0;
    for (const auto& name : FileManager::contentsOfDirectory(cpus)) {
        // The digit keeps out neighbours such as "cpufreq" and "cpuidle", which are not
        // processors.
        if (name.size() < 4 || name.rfind("cpu", 0) != 0 || !std::isdigit(static_cast<unsigned char>(name[3]))) continue;
        const auto held = frequency(cpus + "/" + name + "/cpufreq/scaling_max_freq");
        const auto top = frequency(cpus + "/" + name + "/cpufreq/cpuinfo_max_freq");
        // A processor lacking either figure is left out of the average instead of counting as 0 or
        // 100.
        if (!held || !top) continue;
        // One processor held to 2400000 of 3200000 kHz (75) and one not held back (100) average
        // 87.5; a ratio above 1 counts as 1.
        sum += std::min(*held / *top, 1.0) * 100;
        ++counted;
    }
    if (counted == 0) return std::nullopt;
    return sum / counted;
}

std::optional<double> KernelFigures::schedulerLimitPercent(const std::string& procRoot, const std::string& sysRoot) {
    std::ifstream groups(procRoot + "/self/cgroup");
    std::string line, group;
    while (std::getline(groups, line))
        if (line.rfind("0::", 0) == 0) group = line.substr(3);
    if (group.empty()) return std::nullopt;
    // The root group's "/" is dropped so that the path does not get a double slash.
    std::ifstream in(sysRoot + "/fs/cgroup" + (group == "/" ? "" : group) + "/cpu.max");
    std::string quota;
    double period = 0;
    if (!(in >> quota)) {
        // The root group has no cpu.max: nothing holds it back.
        if (group == "/") return 100.0;
        return std::nullopt;
    }
    // The quota is read as text because it may be this word; the period is then not needed.
    if (quota == "max") return 100.0;
    const auto online = onlineCpus(sysRoot);
    double allowed = 0;
    if (!(std::istringstream(quota) >> allowed) || !(in >> period) || period <= 0 || !online) return std::nullopt;
    // A quota of 200000 in a period of 100000 allows two processors, which is 25 percent of eight
    // online. A quota beyond all of them is capped at 100.
    return std::min(allowed / period / *online, 1.0) * 100;
}

}  // namespace platform
