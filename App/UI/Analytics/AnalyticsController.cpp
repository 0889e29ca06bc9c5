#include "App/UI/Analytics/AnalyticsController.h"

#include "App/UI/Analytics/AnalyticsClient.h"
#include "Platform/Diagnostics/MachineModel.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Bundle.h"

namespace sweepora {

std::string AnalyticsController::version() {
    const platform::PlistValue* value =
        platform::Bundle::mainBundle()->objectForInfoDictionaryKey("CFBundleShortVersionString");
    if (value && value->asString()) return *value->asString();
    return "Get no version information";
}

void AnalyticsController::logEvent(const std::string& name, const std::string& title) {
    platform::DispatchQueue::global().async([name, title] {
        AnalyticsClient::shared().logCustomEvent(name, {{"model", platform::machineModel()},
                                                        {"version", version()},
                                                        {"email", "None"},
                                                        {"title", title}});
    });
}

}  // namespace sweepora
