#pragma once
#include "App/Model/FeatureInfo.h"
#include "App/Service/Junk/JunkScan.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Dispatch/DispatchQueue.h"

#include <string>

namespace sweepora {

// Scans the system junk feature: one result per category from the folders the feature table lists,
// and, in the "pro" version, the surplus language packs of the applications.
class SystemJunkService : public Service {
public:
    // Marks the scan started and runs the version's variant. Category jobs run on `dispatch` (a
    // concurrent queue, not the main queue); progress, showPercent, singleDone and done come on the main
    // queue, done once after the last category. A version without a variant reports every category
    // empty, so the scan still ends.
    static void scanSystemJunk(FeatureInfo featureInfo, const std::string& version, FolderServices::Progress progress,
                               FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                               platform::DispatchQueue dispatch);
    // Keeps whatever the walks find; language packs and system caches have walks of their own.
    static void scanProSystemJunk(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                  FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                                  platform::DispatchQueue dispatch);
    // Walks every category alike and keeps only what the current user may delete.
    static void scanRegularSystemJunk(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                      FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                                      platform::DispatchQueue dispatch);

    // The filter of the deep system-cache walk: nothing at level 4 or deeper; above that, writable
    // items are taken (a folder whole), read-only folders are entered.
    static bool systemCacheFilter(const URLResourceValues& url, platform::DirectoryEnumerator* fileManager);
};

}  // namespace sweepora
