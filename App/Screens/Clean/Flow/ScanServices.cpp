/*
 * Turns a feature's number into a running scanner: the number picks the service, which gets the
 * version, the report callbacks and the queue. The services end in different ways, so small
 * adapters wrap the caller's one done callback and pack what each service hands over into a
 * ScanOutcome. Progress, percent and per-category reports are passed on as they came. No state is
 * kept between calls.
 */
#include "App/Screens/Clean/Flow/ScanServices.h"

#include <utility>

#include "App/Service/Finders/DuplicateService.h"
#include "App/Service/Finders/LargeAndOldFileService.h"
#include "App/Service/Finders/SimilarService.h"
#include "App/Service/Junk/EmailJunkService.h"
#include "App/Service/Junk/SystemJunkService.h"
#include "App/Service/Junk/TrashBinService.h"
#include "App/Service/Junk/iPhotoJunkService.h"
#include "App/Service/Junk/iTunesJunkService.h"
#include "App/Service/Maintenance/MaintenanceServices.h"
#include "App/Service/Privacy/PrivacyService.h"
#include "App/Service/Uninstaller/UninstallerService.h"

namespace sweepora::ScanServices {

namespace {

// For scanners that report items by category: with feature and size left empty, ScanFlow::finish
// fills the window's categories in place and sums the total from them.
ScanDone resultsDone(std::function<void(ScanOutcome)> done) {
    return [done = std::move(done)](const ScanResults& results) { done({results, std::nullopt, std::nullopt}); };
}

// For scanners that hand back a whole feature: finish then replaces the window's feature and does
// not read results, so that stays empty. The size is shown as given, even 0, since only an absent
// one makes finish add up the categories.
std::function<void(const FeatureInfo&, int64_t)> featureDone(std::function<void(ScanOutcome)> done) {
    return [done = std::move(done)](const FeatureInfo& feature, int64_t size) { done({{}, feature, size}); };
}

// The total is the window's once the results are in: a file in a size and an age band counts once.
LargeAndOldFileService::Done largeAndOldDone(std::function<void(ScanOutcome)> done) {
    return [done = std::move(done)](LargeAndOldFileService::Result result) {
        done({ScanResults(result.begin(), result.end()), std::nullopt, std::nullopt});
    };
}

}  // namespace

// After false the caller must end the scan itself, as ScanFlow::start does by finishing with an
// empty outcome; otherwise the page would stay in its running look.
bool launch(const FeatureInfo& featureInfo, const std::string& version, ScanReports reports,
            platform::DispatchQueue dispatch) {
    // These names bind by position: they must follow the order of the members in ScanReports, and
    // a member added there needs a name here.
    auto& [progress, showPercent, singleDone, done] = reports;
    switch (featureInfo.finder) {
    case 0:
        SystemJunkService::scanSystemJunk(featureInfo, version, progress, showPercent, singleDone,
                                          resultsDone(done), dispatch);
        return true;
    case 1:
        iPhotoJunkService::scaniPhotoJunk(featureInfo, version, progress, showPercent, singleDone,
                                          resultsDone(done), dispatch);
        return true;
    case 2:
        EmailJunkService::scanEmailJunk(featureInfo, version, progress, showPercent, singleDone,
                                        resultsDone(done), dispatch);
        return true;
    case 3:
        SimilarService::scanSimilar(featureInfo, version, progress, showPercent, singleDone, featureDone(done),
                                    dispatch);
        return true;
    case 4:
        iTunesJunkService::scaniTunesJunk(featureInfo, version, progress, showPercent, singleDone,
                                          resultsDone(done), dispatch);
        return true;
    case 5:
        TrashBinService::scanTrashBin(featureInfo, version, progress, showPercent, singleDone, featureDone(done),
                                      dispatch);
        return true;
    // Named because ConcisionScanViewController::addsUp tests for the same number.
    case largeAndOldFiles:
        LargeAndOldFileService::scanLargeAndOldFile(featureInfo, version, progress, showPercent, singleDone,
                                                    largeAndOldDone(done), dispatch);
        return true;
    case 7:
        DuplicateService::scanDuplicate(featureInfo, version, progress, showPercent, singleDone, featureDone(done),
                                        dispatch);
        return true;
    case 8:
        UninstallerService::scanUninstallerSoftware(featureInfo, version, progress, showPercent, singleDone,
                                                    featureDone(done), dispatch);
        return true;
    case 9:
        MaintenanceServices::scanMaintenance(featureInfo, version, progress, showPercent, singleDone, resultsDone(done),
                                             dispatch);
        return true;
    case 10:
        PrivacyService::scanPrivacy(featureInfo, version, progress, showPercent, singleDone, featureDone(done), dispatch);
        return true;
    // Any other number, such as 11 or -1, starts nothing.
    default:
        return false;
    }
}

}  // namespace sweepora::ScanServices
