#pragma once
#include <string>
#include <utility>
#include <vector>

namespace sweepora {

class System;

// A labelled share in percent (25.0 is a quarter); the name is also a string-table key.
struct StatusRow {
    std::string name;
    double size = 0;
    friend bool operator==(const StatusRow&, const StatusRow&) = default;
};

// The figures of the status dashboards as labelled rows.
class SystemStatusService {
public:
    // System, User, Idle, Nice over the interval since `system`'s previous reading; no rows when
    // that interval gives no figure.
    static std::vector<StatusRow> getCPUInfo(System& system);
    // Wired, Active, Inactive, Compressed, Free as shares of the physical memory; none without it.
    static std::vector<StatusRow> getMemoryInfo();
    // The main volume's distribution; none without a main volume or with a capacity of 0.
    static std::vector<StatusRow> getDiskInfo();
    // The machine's name and description: the firmware's product name and the processor and
    // operating system, "Unknown" for what cannot be read. Linux keeps no table of model and
    // marketing names, so the firmware and the system name the machine.
    static std::pair<std::string, std::string> getModelData();

    // The shares as one chart shows them: of their sum, each rounded to hundredths of a percent
    // (half away from zero), the largest given what makes them exactly 100; a zero sum stays.
    static std::vector<StatusRow> sharesOfOneHundred(std::vector<StatusRow> rows);

    // The memory rows for given figures in gigabytes.
    static std::vector<StatusRow> memoryRows(double wired, double active, double inactive, double compressed,
                                             double free, double physical);
};

}  // namespace sweepora
