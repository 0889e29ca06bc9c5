#pragma once
#include <cstdint>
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
    std::string command;  // short name
    std::int32_t arch = CPU_TYPE_ANY;
    // The kernel's run state; Linux gives it as a letter ('R', 'S', 'D', 'Z', 'T'...).
    std::int32_t status = '?';
};

// The machine's processes, listed afresh on every call in the kernel's order.
class ProcessAPI {
public:
    static std::vector<ProcessInfo> list();
    // The CPU type of an executable's ELF machine number.
    static std::int32_t archOfElfMachine(int elfMachine);
};

}  // namespace sweepora
