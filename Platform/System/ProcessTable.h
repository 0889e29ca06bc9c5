#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One process as /proc/<pid> describes it at the moment of reading.
struct ProcessEntry {
    std::int64_t pid = 0;
    std::int64_t ppid = 0;
    std::int64_t pgid = 0;
    std::int64_t uid = 0;
    std::string name;         // the kernel's short command name (at most 15 bytes)
    std::string commandLine;  // the arguments joined by blanks; empty for kernel threads
    char state = '?';         // R, S, D, Z, T...
    std::uint64_t cpuTicks = 0;      // user plus system time, in clock ticks
    std::uint64_t residentBytes = 0;
    int elfMachine = -1;      // e_machine of the executable's header, -1 when it cannot be read
};

class ProcessTable {
public:
    // Every numeric folder of `procRoot` in ascending pid order; a process that ends while it is
    // read is left out.
    static std::vector<ProcessEntry> list(const std::string& procRoot);
    // How many processes there are, without reading them.
    static std::size_t count(const std::string& procRoot);
    static long ticksPerSecond();
};

}  // namespace platform
