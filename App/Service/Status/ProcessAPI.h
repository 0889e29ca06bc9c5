#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sweepora {

constexpr std::int32_t CPU_TYPE_ANY = -1;
constexpr std::int32_t CPU_TYPE_X86 = 7;
constexpr std::int32_t CPU_TYPE_I386 = CPU_TYPE_X86;
constexpr std::int32_t CPU_ARCH_ABI64 = 0x01000000;
constexpr std::int32_t CPU_TYPE_X86_64 = CPU_TYPE_X86 | CPU_ARCH_ABI64;
constexpr std::int32_t CPU_TYPE_ARM = 12;
constexpr std::int32_t CPU_TYPE_ARM64 = CPU_TYPE_ARM | CPU_ARCH_ABI64;
constexpr std::int32_t CPU_TYPE_POWERPC = 18;
constexpr std::int32_t CPU_TYPE_POWERPC64 = CPU_TYPE_POWERPC | CPU_ARCH_ABI64;

struct ProcessInfo {
    std::int64_t pid = 0;
    std::int64_t ppid = 0;
    std::int64_t pgid = 0;
    std::int64_t uid = 0;
    std::string command;      // short name
    std::string commandLine;  // arguments, empty for kernel threads
    std::int32_t arch = CPU_TYPE_ANY;
    char status = '?';        // the kernel's run state letter
    std::uint64_t residentBytes = 0;
    // Percent of one processor over the interval since the list's previous reading; none on the
    // first reading of a process.
    std::optional<double> cpuShare;
};

// The machine's processes. A value keeps each process's processor time of its previous reading,
// so that a view refreshing it sees the shares of its refresh interval.
class ProcessAPI {
public:
    std::vector<ProcessInfo> list();
    static std::int32_t archOfElfMachine(int elfMachine);

private:
    std::map<std::int64_t, std::uint64_t> previousTicks_;
    std::optional<double> previousUptime_;
};

}  // namespace sweepora
