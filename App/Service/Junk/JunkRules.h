#pragma once
#include "App/Model/FeatureInfo.h"
#include "App/Service/Junk/JunkWalks.h"
#include "Platform/Foundation/Date.h"

#include <string_view>
#include <vector>

namespace sweepora {

// What the Cleaner table's Linux roots may offer, chosen by a root's type text. A careful cleaner
// takes from the log folders only rotated and compressed logs, and from the temporary folders only
// the user's own entries that nobody changed for a day; a symbolic link is never an item.
namespace JunkRules {

// Log folders, walked deep: files whose names end in ".gz", ".xz", ".old" or ".<digits>", never the
// journal, the login records or a file a process holds open.
inline constexpr std::string_view rotatedLogs = "RotatedLogs";
// Temporary folders, their own entries only: the current user's files and folders that nothing
// changed for a day, never a service's private folder, a socket, FIFO or device, a lock, a link, or
// a folder holding any of them or an open file.
inline constexpr std::string_view staleTemporary = "StaleTemporary";

bool isRotatedLogName(std::string_view name);
bool isLoginRecord(std::string_view name);

FolderServices::Filter rotatedLogFilter();
FolderServices::Filter staleTemporaryFilter(platform::Date now);
// `filter`, with symbolic links refused.
FolderServices::Filter withoutLinks(FolderServices::Filter filter);

// The walks of category i of `featureInfo`: consecutive roots of one rule share a walk, in list
// order; roots of no rule of their own get `plain` (links refused) at top level.
std::vector<JunkWalks::CategoryWalk> walksOf(const FeatureInfo& featureInfo, size_t i, const FolderServices::Filter& plain,
                                             const ResourceKeys& keys);

}  // namespace JunkRules

}  // namespace sweepora
