#pragma once
#include <source_location>
#include <string>

#include "Platform/System/KernelFigures.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

// Where the status engine reads the machine: the kernel's own folders, or a fixture tree in tests.
class StatusSources {
public:
    static platform::KernelRoots roots();
    static void setRoots(platform::KernelRoots roots);
    static std::string mountInfo() { return roots().proc + "/self/mountinfo"; }

    // A reader's diagnostic line in the system log, "<operation> - <detail>", placed at the caller.
    // Not standard output: an application started from the desktop has nobody reading it, and the
    // line would be lost together with the file and line it names.
    static void report(platform::SystemLog::Level level, const std::string& operation, const std::string& detail,
                       std::source_location where = std::source_location::current());
};

}  // namespace sweepora
