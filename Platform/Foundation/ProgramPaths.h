#pragma once
#include <optional>
#include <string>

namespace platform {

// Where each outside program is. A program not replaced is looked for in the standard system folders
// (/usr/local/sbin, /usr/local/bin, /usr/sbin, /usr/bin, /sbin, /bin), never in $PATH. Tests replace
// a program with a fake script. Thread-safe.
class ProgramPaths {
public:
    // The executable path for `name`; a name holding "/" is taken as a path. Nothing when not found.
    static std::optional<std::string> pathFor(const std::string& name);

    // The path a test put in place for `name`, and nothing else: for programs that live in the
    // bundle rather than in the system folders.
    static std::optional<std::string> replacementFor(const std::string& name);

    static void replace(const std::string& name, const std::string& path);
    static void restore(const std::string& name);
    static void restoreAll();
};

}  // namespace platform
