#pragma once

#include "Platform/Foundation/Process.h"
#include "Shared/Messages/PrivilegedRequest.h"

#include <string>
#include <vector>

namespace sweepora {

/// Runs an outside program from the helper: the program is the one registered under its name in
/// ProgramPaths, it runs only when nobody but root can change it, with an argument vector and no
/// shell.
class TrustedProgram {
public:
    /// The program's outcome, run as the helper (root) with `options` (its timeout and cancel
    /// test); `launchError` is set when it is unknown, not root-controlled or could not be started.
    static platform::ProcessResult run(const std::string& name, const std::vector<std::string>& arguments,
                                       const platform::ProcessOptions& options = {});

    /// The same, run with the rights of `requester` (its uid and gid, and the groups of its user),
    /// through setpriv, so the program reads and writes only what that user may.
    static platform::ProcessResult runAs(const Requester& requester, const std::string& name,
                                         const std::vector<std::string>& arguments,
                                         const platform::ProcessOptions& options = {});
};

}  // namespace sweepora
