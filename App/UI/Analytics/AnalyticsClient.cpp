/*
 * Writes usage events to a local file as JSON lines and turns crash reporting on at launch. One
 * shared client holds the mutex that orders the writes, while the flag and the paths are worked
 * out afresh on each call. The short logCustomEvent() checks the flag and passes on to the one
 * taking a path, which checks nothing.
 */
#include "App/UI/Analytics/AnalyticsClient.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "App/Model/AppModuleService.h"
#include "App/UI/Analytics/AnalyticsController.h"
#include "Platform/Diagnostics/CrashReporter.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Path.h"
#include "Platform/Foundation/UserDefaults.h"

namespace sweepora {

AnalyticsClient& AnalyticsClient::shared() {
    static AnalyticsClient client;
    return client;
}

bool AnalyticsClient::isEnabled() { return !platform::UserDefaults::standard()->boolForKey(disabledKey); }

std::string AnalyticsClient::folder() {
    return platform::path::join(platform::Locations::logs(), AppModuleService::fileName());
}

std::string AnalyticsClient::eventsPath() { return platform::path::join(folder(), "usage-events.jsonl"); }

std::string AnalyticsClient::crashReportsFolder() { return platform::path::join(folder(), "CrashReports"); }

void AnalyticsClient::start() {
    if (isEnabled()) platform::CrashReporter::install(crashReportsFolder(), AnalyticsController::version());
}

void AnalyticsClient::logCustomEvent(const std::string& name, const Attributes& attributes) {
    if (isEnabled()) logCustomEvent(name, attributes, eventsPath());
}

void AnalyticsClient::logCustomEvent(const std::string& name, const Attributes& attributes, const std::string& path) {
    // ordered_json keeps "event" ahead of "attributes"; plain json would sort the keys and put
    // "attributes" first.
    nlohmann::ordered_json line;
    line["event"] = name;
    line["attributes"] = nlohmann::json(attributes);
    std::lock_guard lock(mutex_);
    platform::FileManager::createDirectory(platform::path::deletingLastComponent(path), true, 0700);
    std::ofstream file(path, std::ios::app);
    // dump(-1) stays on one line and escapes line breaks inside values, so one event is one line.
    // The replace handler turns invalid UTF-8 into U+FFFD, where the default one would throw.
    file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace sweepora
