#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace sweepora {

enum class LogType { info, debug, error, fault };

/// One line per call on standard output: the caller's file name without the word "cpp" (the
/// extension word of our sources, so "Tool.cpp" gives "Tool."), the method name, "[", the line,
/// "]:" and the message, nothing between them. Levels add no mark and filter nothing.
/// Call it through SWEEPORA_LOG / SWEEPORA_LOG_DEBUG / SWEEPORA_LOG_INFO, which pass the call
/// site: the method name is the function's `__func__` followed by "()", e.g. "run()".
class LogUtil {
public:
    /// `message` is written in its textual form (operator<<).
    template <class Message>
    static void log(const Message& message, std::string_view fileName, std::string_view methodName,
                    long lineNumber) {
        write(line(textOf(message), fileName, methodName, lineNumber));
    }
    template <class Message>
    static void debug(const Message& message, std::string_view fileName, std::string_view methodName,
                      long lineNumber) {
        log(message, fileName, methodName, lineNumber);
    }
    template <class Message>
    static void info(const Message& message, std::string_view fileName, std::string_view methodName,
                     long lineNumber) {
        log(message, fileName, methodName, lineNumber);
    }

    /// Writes only `message` itself (placeholders stay as they are; `args` and `dso` are unused),
    /// as `info` or `debug` from this file's own fixed location.
    template <class... Args>
    static void os_log(std::string_view message, const void* dso, LogType type, const Args&...) {
        osLog(message, dso, type);
    }

    /// The line `log` writes, without the line feed.
    static std::string line(std::string_view message, std::string_view fileName,
                            std::string_view methodName, long lineNumber);

private:
    template <class Message>
    static std::string textOf(const Message& message) {
        std::ostringstream out;
        out << message;
        return out.str();
    }
    static void osLog(std::string_view message, const void* dso, LogType type);
    static void write(const std::string& line);
};

}  // namespace sweepora

#define SWEEPORA_LOG_SITE_ __FILE__, std::string(__func__) + "()", __LINE__
#define SWEEPORA_LOG(message) ::sweepora::LogUtil::log((message), SWEEPORA_LOG_SITE_)
#define SWEEPORA_LOG_DEBUG(message) ::sweepora::LogUtil::debug((message), SWEEPORA_LOG_SITE_)
#define SWEEPORA_LOG_INFO(message) ::sweepora::LogUtil::info((message), SWEEPORA_LOG_SITE_)
