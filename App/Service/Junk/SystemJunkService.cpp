/*
 * Turns one feature description into per-category work whose results meet in a shared JunkScan.
 * The version string selects a variant: one gives language packs and system caches walks of their
 * own and accepts what the other walks find, the other treats the categories alike behind a
 * deletion check. Whichever path a category takes, it has to report to the scan, since the scan
 * ends with the last category. Jobs hold the scan by shared pointer, so it outlives the method
 * that started it, and they read the feature through it.
 */
#include "App/Service/Junk/SystemJunkService.h"

#include "App/Service/Junk/JunkRules.h"
#include "App/Service/Junk/JunkWalks.h"
#include "App/Service/Junk/LocalizationServices.h"
#include "Platform/Foundation/DeletionCheck.h"

namespace sweepora {
namespace {

constexpr int deepestCacheLevel = 3;

// A regular scan lists only what the current user may delete. One filter serves one walk on one
// thread: it reads each folder's access once.
FolderServices::Filter deletableFilter() {
    // The checker sits behind a shared pointer because std::function may copy the lambda; the
    // copies then go on sharing one checker and the folder answers it has gathered. An item
    // without a path is refused.
    return [check = std::make_shared<platform::DeletionCheck>()](const URLResourceValues& url,
                                                                 platform::DirectoryEnumerator*) {
        auto path = url.path();
        return path && check->isDeletable(*path, url.all());
    };
}

// Plain roots at top level, then the roots marked "SystemCache" deep; the category reports once.
void cacheJob(const std::shared_ptr<JunkScan>& scan, size_t i, const FolderServices::Progress& progress,
              const FolderServices::ShowPercent& showPercent, platform::DispatchQueue& dispatch) {
    // The parameters are references, but capturing by value copies the objects behind them, so the
    // job can run after this call has returned. The feature reference taken inside stays valid
    // because the job holds the scan.
    dispatch.async([=] {
        const FeatureInfo& featureInfo = scan->feature();
        std::vector<platform::URL> plain, deep;
        // Splits the roots in table order: A "SystemCache", B "Folder", C "SystemCache" give deep
        // = A, C and plain = B.
        for (const urlInfo& root : featureInfo.categoryURL[i].url)
            (root.type == "SystemCache" ? deep : plain).push_back(root.url);
        const int64_t state = featureInfo.categoryInfo[i].state;
        const auto percent = JunkScan::scaled(showPercent, scan->categoryCount());
        // Both walks append to this one local result through a reference, so both must have
        // delivered before the report at the end moves it out. It starts with an empty summary, so
        // a category without roots still has one to report.
        CategoryResult result{{}, JunkScan::emptySummary()};
        auto collect = [&result](const std::vector<RootResult>& details) { JunkScan::append(result, details); };
        ResourceKeys keys = JunkWalks::keys(false);
        FolderServices::urlsInfoList(plain, state, keys, JunkWalks::topLevel(), featureInfo.finder, progress, percent,
                                     JunkRules::withoutLinks(JunkWalks::acceptAll), collect);
        // Added only once the plain walk is over. The deep filter reads this value, and an absent
        // one passes there as writable.
        keys.insert(ResourceKey::isWritable);
        FolderServices::urlsInfoList(deep, state, keys, JunkWalks::deep(), featureInfo.finder, progress, percent,
                                     SystemJunkService::systemCacheFilter, collect);
        scan->report(static_cast<int64_t>(i), std::move(result.first), std::move(result.second));
    });
}

// Walks on the caller's thread instead of the queue, so the category loop moves on only when the
// applications have been examined. The index must be valid in categoryURL, which the caller
// checks, and only the first root is used.
void localizationSearch(const std::shared_ptr<JunkScan>& scan, size_t i, const FolderServices::Progress& progress,
                        const FolderServices::ShowPercent& showPercent) {
    const auto& roots = scan->feature().categoryURL[i].url;
    // Taking the front of an empty list would be undefined, and returning without a report would
    // keep the scan from ending.
    if (roots.empty()) return scan->reportEmpty(static_cast<int64_t>(i));
    // Language packs come unselected whatever the category's state.
    LocalizationServices::getLanguagesInfoList(roots.front().url, 0, JunkWalks::keys(false), scan->feature().finder,
                                               progress, showPercent, scan->joinFor(static_cast<int64_t>(i)));
}

}  // namespace

void SystemJunkService::scanSystemJunk(FeatureInfo featureInfo, const std::string& version,
                                       FolderServices::Progress progress, FolderServices::ShowPercent showPercent,
                                       SingleDone singleDone, ScanDone done, platform::DispatchQueue dispatch) {
    JunkScan::scanVersion(featureInfo, version, {{"pro", scanProSystemJunk}, {"regular", scanRegularSystemJunk}},
                          std::move(progress), std::move(showPercent), std::move(singleDone), std::move(done),
                          std::move(dispatch));
}

void SystemJunkService::scanProSystemJunk(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                          FolderServices::ShowPercent showPercent, SingleDone singleDone,
                                          ScanDone done, platform::DispatchQueue dispatch) {
    auto scan = JunkScan::start(featureInfo, std::move(singleDone), std::move(done));
    for (size_t i = 0; i < featureInfo.categoryInfo.size(); ++i) {
        const CategoryKind type = featureInfo.categoryInfo[i].type;
        // The two lists are matched by index, and categoryURL may be the shorter one. With 5
        // categories and 3 URL entries, indexes 3 and 4 fall through to the general walk, whatever
        // their kind.
        const bool hasRoots = i < featureInfo.categoryURL.size();
        if (type == CategoryKind::Localization && hasRoots)
            localizationSearch(scan, i, progress, showPercent);
        else if (type == CategoryKind::SystemCache && hasRoots)
            cacheJob(scan, i, progress, showPercent, dispatch);
        else
            dispatch.async([=] {
                scan->walkAll(i, JunkRules::walksOf(scan->feature(), i, JunkWalks::acceptAll, JunkWalks::keys(false)),
                              progress, showPercent);
            });
    }
}

void SystemJunkService::scanRegularSystemJunk(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                              FolderServices::ShowPercent showPercent, SingleDone singleDone,
                                              ScanDone done, platform::DispatchQueue dispatch) {
    auto scan = JunkScan::start(featureInfo, std::move(singleDone), std::move(done));
    for (size_t i = 0; i < featureInfo.categoryInfo.size(); ++i)
        dispatch.async([=] {
            // The filter is made inside the job, so categories running at the same time do not
            // share a checker.
            scan->walkAll(i, JunkRules::walksOf(scan->feature(), i, deletableFilter(), JunkWalks::keys(true)), progress,
                          showPercent);
        });
}

bool SystemJunkService::systemCacheFilter(const URLResourceValues& url, platform::DirectoryEnumerator* fileManager) {
    // Without an enumerator the item counts as level 0: it passes the depth test and there is
    // nothing to skip.
    const int level = fileManager ? fileManager->level() : 0;
    const bool isDirectory = url.isDirectory().value_or(false);
    if (url.all().isSymbolicLink) return false;  // never a cache item, and never followed
    // A folder at level 4 is refused and its contents skipped, so the walk goes no deeper. Level 3
    // can still be taken.
    if (level > deepestCacheLevel) {
        if (isDirectory && fileManager) fileManager->skipDescendants();
        return false;
    }
    // Returns without skipping, so a read-only folder at level 1 is left out while a writable
    // folder inside it, at level 2, is still reached and taken.
    if (!url.isWritable().value_or(true)) return false;
    // A folder taken here is measured whole; walking into it would count its bytes again.
    if (isDirectory && fileManager) fileManager->skipDescendants();
    return true;
}

}  // namespace sweepora
