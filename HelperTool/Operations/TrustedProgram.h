#pragma once

#include "Platform/Foundation/Process.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace sweepora {

/// Runs an outside program as the helper (root): the program is the one registered under its name
/// in ProgramPaths, it runs only when nobody but root can change it, with an argument vector and
/// no shell.
class TrustedProgram {
public:
    /// The program's outcome; `launchError` is set when it is unknown, not root-controlled or
    /// could not be started.
    static platform::ProcessResult run(const std::string& name, const std::vector<std::string>& arguments,
                                       std::optional<std::chrono::milliseconds> timeout = std::nullopt);
};

}  // namespace sweepora
