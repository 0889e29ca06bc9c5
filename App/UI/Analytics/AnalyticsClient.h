#pragma once
#include <map>
#include <mutex>
#include <string>

namespace sweepora {

// The local stand-in of the usage-analytics and crash-report client. Events go, one JSON object a
// line ({"event": name, "attributes": {...}}), to <Locations::logs()>/<File Name>/usage-events.jsonl;
// crash reports to <Locations::logs()>/<File Name>/CrashReports. Nothing is sent anywhere. The
// user-defaults flag `disabledKey` turns both off.
class AnalyticsClient {
public:
    using Attributes = std::map<std::string, std::string>;
    static inline const std::string disabledKey = "DisableUsageEvents";

    static AnalyticsClient& shared();

    // At launch: installs the crash reporter unless reports are turned off.
    void start();
    // Appends the event; thread-safe. Does nothing while turned off.
    void logCustomEvent(const std::string& name, const Attributes& attributes);
    // Appends the event to `path` whatever the flag: for an event written later than it happened,
    // whose caller read the flag and the place at that moment.
    void logCustomEvent(const std::string& name, const Attributes& attributes, const std::string& path);

    static bool isEnabled();
    static std::string folder();
    static std::string eventsPath();
    static std::string crashReportsFolder();

private:
    std::mutex mutex_;
};

}  // namespace sweepora
