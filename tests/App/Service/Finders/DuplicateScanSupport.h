#pragma once
#include <memory>
#include <string>

#include "App/Service/Finders/DuplicateService.h"
#include "tests/App/Service/Finders/FinderTestSupport.h"

namespace findertest {

// The duplicate finder's feature with its categories as the bundle lists them.
inline sweepora::FeatureInfo duplicateFeature(int64_t scanID) {
    sweepora::FeatureInfo feature;
    feature.finder = scanID;
    int64_t finder = 0;
    for (const char* title : {"All", "Medias", "Picutre", "Documents", "Other", "Folder", "File", "Elsewhere"})
        feature.categoryInfo.push_back(sweepora::CategoryInfo{.finder = finder++, .title = title, .size = 99});
    return feature;
}

// One duplicate scan of the scan path, run to its end: what it reported.
inline std::shared_ptr<Recorder<sweepora::FeatureInfo>> scanDuplicates(int64_t scanID, const std::string& version) {
    auto seen = recorder<sweepora::FeatureInfo>();
    sweepora::DuplicateService::scanDuplicate(
        duplicateFeature(scanID), version, recordProgress(seen), recordShares(seen), recordSingles(seen),
        [seen, scanID](sweepora::FeatureInfo feature, int64_t total) {
            ++seen->doneCalls;
            seen->stateAtDone = sweepora::Service::ScanStatus::value(scanID);
            seen->result = std::move(feature);
            seen->total = total;
        },
        platform::DispatchQueue::concurrent("scanDispatch"));
    waitForDone(seen);
    return seen;
}

}  // namespace findertest
