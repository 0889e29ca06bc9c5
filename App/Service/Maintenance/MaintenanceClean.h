#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Service/Clean/CleanServiceProtocol.h"

namespace sweepora {

// The maintenance clean. A ticked entry of the user's own is removed as any clean removes it. A
// ticked system-wide entry is every user's, so it is never removed: the clean switches it off for
// this user alone through the override and leaves it unticked, and says so among what stayed (or
// why it could not). An entry a package installed is skipped, as every clean skips it. The same
// shape as CleanServices::cleanModule; returns at once, the work runs on a global queue.
namespace MaintenanceClean {

// Why a ticked system-wide entry stayed: switched off for this user, or refused.
inline constexpr const char* switchedOffForYou =
    "Every user's desktop starts it: it was switched off for you, and its file stays.";
inline constexpr const char* notSwitchedOff =
    "Every user's desktop starts it, and it could not be switched off for you.";

void clean(std::int64_t featureI, std::vector<CategoryInfo> categoryInfo,
           std::shared_ptr<CleanServiceProtocol> cleanService);

}  // namespace MaintenanceClean

}  // namespace sweepora
