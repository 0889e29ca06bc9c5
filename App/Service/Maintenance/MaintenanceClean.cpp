#include "App/Service/Maintenance/MaintenanceClean.h"

#include "App/Service/Clean/CleanServices.h"
#include "App/Service/Maintenance/AutostartOverride.h"
#include "App/Service/Maintenance/MaintenanceSwitch.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::MaintenanceClean {

void clean(std::int64_t featureI, std::vector<CategoryInfo> categoryInfo,
           std::shared_ptr<CleanServiceProtocol> cleanService) {
    platform::DispatchQueue::global().async([featureI, categoryInfo = std::move(categoryInfo), cleanService] {
        std::vector<RemovalFailure> stayed;
        for (const auto& category : categoryInfo)
            for (const auto& entry : category.details) {
                if (entry->state != 1 || !MaintenanceSwitch::isSystemEntry(*entry)) continue;
                entry->state = 0;
                for (const auto& inner : entry->children) inner->state = 0;
                if (entry->packageOwned) continue;
                const std::string path = entry->url.path();
                const bool off = !AutostartOverride::hide(path);
                if (off) entry->hiddenForUser = true;
                stayed.push_back({entry->title, path, off ? switchedOffForYou : notSwitchedOff});
            }
        if (!stayed.empty()) cleanService->notRemoved(stayed);
        CleanServices::cleanModule(featureI, categoryInfo, cleanService);
    });
}

}  // namespace sweepora::MaintenanceClean
