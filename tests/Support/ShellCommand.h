#pragma once
#include <cstdio>
#include <string>
#include <utility>

namespace testsupport {

// Runs `command` through the shell, its error output with its output: whether it succeeded, and
// what it printed.
inline std::pair<bool, std::string> shellCommand(const std::string& command) {
    std::string said;
    FILE* out = ::popen((command + " 2>&1").c_str(), "r");
    if (!out) return {false, "cannot run " + command};
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) said += buffer;
    return {::pclose(out) == 0, said};
}

}  // namespace testsupport
