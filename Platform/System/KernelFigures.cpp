#include "Platform/System/KernelFigures.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "Platform/Foundation/FileManager.h"

namespace platform {

std::optional<CpuTimes> KernelFigures::cpuTimes(const std::string& procRoot) {
    std::ifstream in(procRoot + "/stat");
    std::string label;
    CpuTimes t;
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
    while (std::getline(in, line))
        if (line.rfind("cpu", 0) == 0 && line.size() > 3 && std::isdigit(static_cast<unsigned char>(line[3])))
            ++count;
    return count;
}

int KernelFigures::physicalCores(const std::string& procRoot) {
    std::ifstream in(procRoot + "/cpuinfo");
    std::string line, physical;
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
    if (!(in >> load.one >> load.five >> load.fifteen >> load.runnable >> slash >> load.total) || slash != '/')
        return std::nullopt;
    return load;
}

std::map<std::string, std::uint64_t> KernelFigures::memInfo(const std::string& procRoot) {
    std::map<std::string, std::uint64_t> fields;
    const auto contents = FileManager::contentsOfFile(procRoot + "/meminfo");
    if (!contents) return fields;
    std::string_view rest = *contents;
    const auto skipSpaces = [](std::string_view& v) {
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    };
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view value = line.substr(colon + 1);
        skipSpaces(value);
        std::uint64_t amount = 0;
        const auto [after, error] = std::from_chars(value.data(), value.data() + value.size(), amount);
        if (error != std::errc()) continue;
        value.remove_prefix(std::size_t(after - value.data()));
        skipSpaces(value);
        const bool kilobytes = value.substr(0, value.find_first_of(" \t")) == "kB";
        fields[std::string(line.substr(0, colon))] = kilobytes ? amount * 1024 : amount;
    }
    return fields;
}

std::optional<double> KernelFigures::uptimeSeconds(const std::string& procRoot) {
    std::ifstream in(procRoot + "/uptime");
    double seconds = 0;
    if (!(in >> seconds)) return std::nullopt;
    return seconds;
}

std::string KernelFigures::productName(const std::string& sysRoot) {
    std::ifstream in(sysRoot + "/devices/virtual/dmi/id/product_name");
    std::string name;
    std::getline(in, name);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
    return name;
}

}  // namespace platform
