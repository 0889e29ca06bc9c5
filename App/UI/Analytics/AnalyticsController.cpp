/*
 * Sends named usage events to the analytics client from a global queue, adding the machine model
 * and app version to each. logEvent() settles the flag and the path on the caller's thread and
 * leaves the attributes and the file write to the block.
 */
#include "App/UI/Analytics/AnalyticsController.h"

#include "App/UI/Analytics/AnalyticsClient.h"
#include "Platform/Diagnostics/MachineModel.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Bundle.h"

namespace sweepora {

std::string AnalyticsController::version() {
    const platform::PlistValue* value =
        platform::Bundle::mainBundle()->objectForInfoDictionaryKey("CFBundleShortVersionString");
    // A missing key and a value that is not a string both end in the fallback text.
    if (value && value->asString()) return *value->asString();
    return "Get no version information";
}

void AnalyticsController::logEvent(const std::string& name, const std::string& title) {
    // The flag and the file are those of the moment of the event, not of whenever the block runs.
    if (!AnalyticsClient::isEnabled()) return;
    // Name and title are captured by value, since the caller's strings may be gone when the block
    // runs.
    platform::DispatchQueue::global().async([name, title, path = AnalyticsClient::eventsPath()] {
        AnalyticsClient::shared().logCustomEvent(name,
                                                 {{"model", platform::machineModel()},
                                                  {"version", version()},
                                                  {"email", "None"},
                                                  {"title", title}},
                                                 path);
    });
}

}  // namespace sweepora
