#pragma once
#include <string>

namespace sweepora {

// Sends usage events off the caller's thread.
class AnalyticsController {
public:
    // Returns at once; on a global queue builds the attributes "model", "version", "email" and
    // "title" and hands the event to the analytics client.
    static void logEvent(const std::string& name, const std::string& title);

    // The main bundle's CFBundleShortVersionString, or "Get no version information".
    static std::string version();
};

}  // namespace sweepora
