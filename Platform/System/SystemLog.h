#pragma once

#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The system log (syslog). Every line is prefixed "[<file>:<line>]: " with the last path
/// component of the caller's source file, then the message, which is never read as a format.
/// The executables' diagnostics come here rather than to standard output: a desktop application's
/// standard output reaches nobody, while the system log keeps each line with its time and program.
class SystemLog {
public:
    enum class Level {
        debug,
        info,
        notice,  ///< the default level of diagnostic lines
        error,
        fault,
    };

    /// Receives each line (prefix included) instead of syslog while installed.
    using Sink = std::function<void(Level level, const std::string& line)>;

    static void write(Level level, std::string_view message,
                      std::source_location where = std::source_location::current());

    /// Writes `message` (at error level) the first time `key` is logged in this process and
    /// never again, e.g. for reporting a damaged installation once.
    static void logOnce(std::string_view key, std::string_view message,
                        std::source_location where = std::source_location::current());

    /// "[<last component of file>:<line>]: "
    static std::string prefix(std::string_view file, unsigned line);

    /// Diverts lines to `sink` (null: back to syslog). For tests; thread-safe.
    static void setSink(Sink sink);

    /// Collects the lines written while it lives (nesting is not supported).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        std::vector<std::string> lines() const;

    private:
        struct Lines;
        std::shared_ptr<Lines> lines_;
    };
};

}  // namespace platform

/// SWEEPORA_SYSLOG(error, "message"): writes at `platform::SystemLog::Level::<level>`.
#define SWEEPORA_SYSLOG(level, message) \
    ::platform::SystemLog::write(::platform::SystemLog::Level::level, (message))
