#include "App/Service/Status/ProcessAPI.h"

#include "App/Service/Status/StatusSources.h"
#include "Platform/System/KernelFigures.h"
#include "Platform/System/ProcessTable.h"

namespace sweepora {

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
    const std::string root = StatusSources::roots().proc;
    const auto uptime = platform::KernelFigures::uptimeSeconds(root);
    const auto entries = platform::ProcessTable::list(root);
    if (entries.empty()) StatusSources::report(platform::SystemLog::Level::error, "list()", "no process can be read");
    const double ticks = static_cast<double>(platform::ProcessTable::ticksPerSecond());
    // Seconds since the previous reading; 0 when there is none to measure against.
    const double interval = uptime && previousUptime_ && *uptime > *previousUptime_ ? *uptime - *previousUptime_ : 0;
    std::map<std::int64_t, std::uint64_t> seen;
    std::vector<ProcessInfo> processes;
    processes.reserve(entries.size());
    for (const auto& entry : entries) {
        ProcessInfo info{entry.pid, entry.ppid, entry.pgid, entry.uid, entry.name, entry.commandLine,
                         archOfElfMachine(entry.elfMachine), entry.state, entry.residentBytes, std::nullopt};
        // A pid used again by a new process shows fewer ticks than before: no share for it yet.
        if (const auto before = previousTicks_.find(entry.pid);
            interval > 0 && before != previousTicks_.end() && entry.cpuTicks >= before->second)
            info.cpuShare = static_cast<double>(entry.cpuTicks - before->second) / ticks / interval * 100;
        seen[entry.pid] = entry.cpuTicks;
        processes.push_back(std::move(info));
    }
    previousTicks_ = std::move(seen);
    previousUptime_ = uptime;
    return processes;
}

}  // namespace sweepora
