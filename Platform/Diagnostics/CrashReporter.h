#pragma once
#include <string>

namespace platform {

// Writes a local report when the process dies of a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT): the signal, the program's version and a backtrace, into
// <folder>/crash-<pid>-<seconds since 1970>.txt. The handler uses only async-signal-safe calls; the
// signal then takes its default course. Nothing is ever sent anywhere.
class CrashReporter {
public:
    // Creates `folder` when needed and installs the handlers; false when the folder cannot be made or
    // the paths do not fit. Installing again replaces the folder and version.
    static bool install(const std::string& folder, const std::string& version);
};

}  // namespace platform
