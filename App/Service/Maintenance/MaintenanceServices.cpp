#include "App/Service/Maintenance/MaintenanceServices.h"

#include "App/Service/Junk/JunkWalks.h"

namespace sweepora {

void MaintenanceServices::scanMaintenance(const FeatureInfo& featureInfo, const std::string& version,
                                          FolderServices::Progress progress, FolderServices::ShowPercent showPercent,
                                          SingleDone singleDone, ScanDone done, platform::DispatchQueue dispatch) {
    JunkScan::Variant pro = [](const FeatureInfo& feature, FolderServices::Progress progress,
                               FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                               platform::DispatchQueue dispatch) {
        scanMaintenance(feature, std::move(progress), std::move(showPercent), std::move(singleDone), std::move(done),
                        std::move(dispatch));
    };
    JunkScan::scanVersion(featureInfo, version, {{"pro", pro}}, std::move(progress), std::move(showPercent),
                          std::move(singleDone), std::move(done), std::move(dispatch));
}

void MaintenanceServices::scanMaintenance(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                          FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                                          platform::DispatchQueue dispatch) {
    auto scan = JunkScan::start(featureInfo, std::move(singleDone), std::move(done));
    for (size_t i = 0; i < featureInfo.categoryInfo.size(); ++i) {
        if (featureInfo.categoryInfo[i].type != CategoryKind::Clean) {
            scan->reportEmpty(static_cast<int64_t>(i));
            continue;
        }
        // walkAll reports the category even when the table gives it no folder.
        dispatch.async([=] {
            scan->walkAll(i, {{JunkWalks::roots(scan->feature(), i), JunkWalks::keys(false)}}, progress, showPercent);
        });
    }
}

}  // namespace sweepora
