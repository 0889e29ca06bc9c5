/*
 * Puts the caller's file and line before each message, then hands the line to the installed sink
 * or, without one, to syslog. Logging once per key is a check in front of that same path, and a
 * capture is a sink that appends to a list. The sink and the seen keys are process-wide, each
 * under its own mutex.
 */
#include "Platform/System/SystemLog.h"

#include <syslog.h>

#include <mutex>
#include <set>

namespace platform {
namespace {

// Held while the sink runs, so a sink must not call `write` or `setSink`: the mutex is not
// recursive.
std::mutex sinkMutex;
SystemLog::Sink sink;

std::mutex onceMutex;
std::set<std::string, std::less<>> loggedKeys;

int priorityOf(SystemLog::Level level) {
    switch (level) {
        case SystemLog::Level::debug: return LOG_DEBUG;
        case SystemLog::Level::info: return LOG_INFO;
        case SystemLog::Level::notice: return LOG_NOTICE;
        case SystemLog::Level::error: return LOG_ERR;
        case SystemLog::Level::fault: return LOG_CRIT;
    }
    return LOG_NOTICE;
}

}  // namespace

std::string SystemLog::prefix(std::string_view file, unsigned line) {
    const auto slash = file.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    return "[" + std::string(name) + ":" + std::to_string(line) + "]: ";
}

void SystemLog::write(Level level, std::string_view message, std::source_location where) {
    const std::string line = prefix(where.file_name(), where.line()) + std::string(message);
    {
        std::lock_guard lock(sinkMutex);
        if (sink) {
            sink(level, line);
            return;
        }
    }
    syslog(priorityOf(level), "%s", line.c_str());  // the message is data, never a format
}

void SystemLog::logOnce(std::string_view key, std::string_view message, std::source_location where) {
    {
        std::lock_guard lock(onceMutex);
        // The key counts as logged before the line is written, so of several threads with one key
        // a single one goes on.
        if (!loggedKeys.emplace(key).second) return;
    }
    write(Level::error, message, where);
}

void SystemLog::setSink(Sink newSink) {
    std::lock_guard lock(sinkMutex);
    sink = std::move(newSink);
}

// Owned jointly by the capture and the sink's lambda.
struct SystemLog::Capture::Lines {
    std::mutex mutex;
    std::vector<std::string> lines;
};

SystemLog::Capture::Capture() : lines_(std::make_shared<Lines>()) {
    setSink([lines = lines_](Level, const std::string& line) {
        std::lock_guard lock(lines->mutex);
        lines->lines.push_back(line);
    });
}

// Goes back to syslog, not to a sink installed before the capture.
SystemLog::Capture::~Capture() { setSink(nullptr); }

std::vector<std::string> SystemLog::Capture::lines() const {
    std::lock_guard lock(lines_->mutex);
    return lines_->lines;
}

}  // namespace platform
