#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "App/Model/FeatureInfo.h"
#include "App/Service/Junk/JunkScan.h"
#include "App/Service/Scan/FolderServices.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

// What a finished scan hands over, in one form for every scanner.
struct ScanOutcome {
    // Items and summary by category position, written into the window's categories.
    ScanResults results;
    // A whole feature that replaces the window's (the trash, duplicate and similar-picture scans).
    std::optional<FeatureInfo> feature;
    // The total to show; none: the sum of the window's category sizes once the results are in.
    std::optional<int64_t> size;
};

// The callbacks of one scan. `progress` and `showPercent` may come on any thread, often;
// `singleDone` on any thread; `done` on any thread, exactly once.
struct ScanReports {
    FolderServices::Progress progress;
    FolderServices::ShowPercent showPercent;
    SingleDone singleDone;
    std::function<void(ScanOutcome outcome)> done;
};

// Starts the scanner of `featureInfo.finder` on `dispatch`; false when the feature has none, in
// which case no callback comes.
using ScanLauncher = std::function<bool(const FeatureInfo& featureInfo, const std::string& version,
                                        ScanReports reports, platform::DispatchQueue dispatch)>;

namespace ScanServices {

// The junk scanners and the finders by feature number: 0 system junk, 1 photo junk, 2 mail
// attachments, 3 similar pictures, 4 device backups, 5 trash bins, 6 large and old files,
// 7 duplicates, 8 the uninstaller, 9 maintenance, 10 the browser privacy traces.
constexpr int64_t largeAndOldFiles = 6;
bool launch(const FeatureInfo& featureInfo, const std::string& version, ScanReports reports,
            platform::DispatchQueue dispatch);

}  // namespace ScanServices

}  // namespace sweepora
