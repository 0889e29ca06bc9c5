/*
 * Turns the raw figures of System and VolumeInfo into labelled percentage rows for charts, and
 * builds the two texts that describe the machine. The processor, memory and disk rows all pass
 * through sharesOfOneHundred() last, so each chart adds up to 100. An empty list means there is
 * nothing to show and passes through unchanged.
 */
#include "App/Service/Status/SystemStatusService.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "App/Service/Status/StatusSources.h"
#include "App/Service/Status/System.h"
#include "App/Service/Status/VolumeInfo.h"

namespace sweepora {
namespace {

// PRETTY_NAME of os-release, the operating system as its makers name it.
std::string operatingSystemName() {
    // The second path is tried when the first cannot be opened or holds no such line. The first
    // matching line ends the search, even if its value is empty.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
            std::string value = line.substr(12);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

}  // namespace

std::vector<StatusRow> SystemStatusService::sharesOfOneHundred(std::vector<StatusRow> rows) {
    double measured = 0;
    for (const auto& row : rows) measured += row.size;
    // Written as a negated comparison so that a sum that is not a number is turned away along with
    // zero and negative sums.
    if (rows.empty() || !(measured > 0)) return rows;
    // Counters read at slightly different moments may cover more or less than the whole.
    double whole = 0;
    for (auto& row : rows) {
        row.size = std::round(row.size / measured * 100 * 100) / 100;
        whole += row.size;
    }
    // Of equal rows the first is taken. Three rows of size 1 become 33.33 each, 99.99 together,
    // and the first is raised to 33.34. The largest row is chosen because the correction shows
    // least there.
    const auto largest = std::max_element(rows.begin(), rows.end(),
                                          [](const StatusRow& a, const StatusRow& b) { return a.size < b.size; });
    // In hundredths, so the rest is exact and shows as the other figures do.
    largest->size = std::round((largest->size + 100 - whole) * 100) / 100;
    return rows;
}

// Each call moves the counters kept in `system` forward, so two callers sharing one System shorten
// each other's intervals.
std::vector<StatusRow> SystemStatusService::getCPUInfo(System& system) {
    const auto usage = system.usageCPU();
    if (!usage) return {};
    return sharesOfOneHundred(
        {{"System", usage->system}, {"User", usage->user}, {"Idle", usage->idle}, {"Nice", usage->nice}});
}

std::vector<StatusRow> SystemStatusService::memoryRows(double wired, double active, double inactive,
                                                       double compressed, double free, double physical) {
    if (physical <= 0) return {};
    const auto percent = [&](double gb) { return gb / physical * 100; };
    // Free is what the other four leave of the physical memory, so the rows fill the whole. With
    // 16 GB and parts of 1, 4, 6 and 1, the rest is 4 GB or 25 percent. If the parts exceed the
    // whole, the measured free figure is used and sharesOfOneHundred() scales the rows down.
    const double rest = percent(physical - wired - active - inactive - compressed);
    return {{"Wired", percent(wired)},
            {"Active", percent(active)},
            {"Inactive", percent(inactive)},
            {"Compressed", percent(compressed)},
            {"Free", rest >= 0 ? rest : percent(free)}};
}

std::vector<StatusRow> SystemStatusService::getMemoryInfo() {
    const auto usage = System::memoryUsage();
    return sharesOfOneHundred(
        memoryRows(usage.wired, usage.active, usage.inactive, usage.compressed, usage.free, System::physicalMemory()));
}

// Asking for the distribution may start the folder measurements, so early calls show a
// "Calculating" row that later calls split up. A volume that is no longer mounted has capacity 0
// and gives no rows.
std::vector<StatusRow> SystemStatusService::getDiskInfo() {
    const auto volume = VolumeInfo::getMainVolume();
    if (!volume || volume->capacity <= 0) return {};
    const auto rows = volume->getDistribution();
    if (!rows) return {};
    std::vector<StatusRow> result;
    for (const auto& row : *rows) result.push_back({name(row.name), 100 * row.percent});
    return sharesOfOneHundred(std::move(result));
}

std::pair<std::string, std::string> SystemStatusService::getModelData() {
    // Read directly and not through System::model(), whose fallback is the architecture; that
    // already stands in the description below.
    std::string model = platform::KernelFigures::productName(StatusSources::roots().sys);
    const auto uname = System::uname();
    std::string description = operatingSystemName();
    // The separator is added only after a system name, so a missing name leaves just the
    // architecture, such as "x86_64".
    if (!uname.machine.empty()) description += (description.empty() ? "" : ", ") + uname.machine;
    return {model.empty() ? "Unknown" : model, description.empty() ? "Unknown" : description};
}

}  // namespace sweepora
