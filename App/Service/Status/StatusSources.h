#pragma once
#include <string>

#include "Platform/System/KernelFigures.h"

namespace sweepora {

// Where the status engine reads the machine: the kernel's own folders, or a fixture tree in tests.
class StatusSources {
public:
    static platform::KernelRoots roots();
    static void setRoots(platform::KernelRoots roots);
    static std::string mountInfo() { return roots().proc + "/self/mountinfo"; }

    // The readers' diagnostic line on standard output: "ERROR - <file>:<operation> - <detail>".
    static void report(const char* level, const char* file, const std::string& operation, const std::string& detail);
};

}  // namespace sweepora
