/*
 * Converts the platform's process entries into ProcessInfo records, one for one and in the same
 * order. The entries are read from the proc root that StatusSources currently holds, and each ELF
 * machine number is mapped to a CPU type on the way.
 */
#include "App/Service/Status/ProcessAPI.h"

#include "App/Service/Status/StatusSources.h"
#include "Platform/System/ProcessTable.h"

namespace sweepora {

// Machine 62 gives 0x01000007, the x86 type with the 64-bit flag; an unlisted number gives
// CPU_TYPE_ANY.
std::int32_t ProcessAPI::archOfElfMachine(int elfMachine) {
    switch (elfMachine) {
        case 3: return CPU_TYPE_I386;       // EM_386
        case 62: return CPU_TYPE_X86_64;    // EM_X86_64
        case 40: return CPU_TYPE_ARM;       // EM_ARM
        case 183: return CPU_TYPE_ARM64;    // EM_AARCH64
        case 20: return CPU_TYPE_POWERPC;   // EM_PPC
        case 21: return CPU_TYPE_POWERPC64; // EM_PPC64
        default: return CPU_TYPE_ANY;
    }
}

std::vector<ProcessInfo> ProcessAPI::list() {
    const auto entries = platform::ProcessTable::list(StatusSources::roots().proc);
    // An empty listing is logged, and the caller then simply gets an empty vector.
    if (entries.empty()) StatusSources::report(platform::SystemLog::Level::error, "list()", "no process can be read");
    std::vector<ProcessInfo> processes;
    processes.reserve(entries.size());
    for (const auto& entry : entries)
        processes.push_back({entry.pid, entry.ppid, entry.pgid, entry.uid, entry.name, archOfElfMachine(entry.elfMachine),
                             static_cast<std::int32_t>(entry.state)});
    return processes;
}

}  // namespace sweepora
