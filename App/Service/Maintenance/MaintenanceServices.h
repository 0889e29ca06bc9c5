#pragma once
#include <string>

#include "App/Model/FeatureInfo.h"
#include "App/Service/Junk/JunkScan.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

// The maintenance scan: an item category lists the visible top-level entries of its folders (a
// folder or package is one item, measured whole); the utility categories (battery, keep-awake,
// DNS) answer at once with nothing. Every scan ends: a category without folders, a feature
// without categories and a version without a scan of its own answer with empty results, since a
// scan that never answered would hold its page in the scanning look and, being still started,
// could not be run again while the application lives.
class MaintenanceServices : public Service {
public:
    static void scanMaintenance(const FeatureInfo& featureInfo, const std::string& version,
                                FolderServices::Progress progress, FolderServices::ShowPercent showPercent,
                                SingleDone singleDone, ScanDone done, platform::DispatchQueue dispatch);
    // The scan of version "pro".
    static void scanMaintenance(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                                platform::DispatchQueue dispatch);
};

}  // namespace sweepora
