#include "App/Service/Junk/SystemJunkService.h"

#include "App/Service/Junk/JunkWalks.h"
#include "App/Service/Junk/LocalizationServices.h"
#include "Platform/Foundation/FileManager.h"

namespace sweepora {
namespace {

constexpr int deepestCacheLevel = 3;

// A regular scan lists only what the current user may delete; the path is used as it is.
bool deletableFilter(const URLResourceValues& url, platform::DirectoryEnumerator*) {
    return platform::FileManager::isDeletableFile(url.path().value_or(""));
}

void plainJob(const std::shared_ptr<JunkScan>& scan, const FeatureInfo& featureInfo, size_t i,
              const FolderServices::Progress& progress, const FolderServices::ShowPercent& showPercent,
              FolderServices::Filter filter, ResourceKeys keys, platform::DispatchQueue& dispatch) {
    dispatch.async([=] {
        FolderServices::urlsInfoList(JunkWalks::roots(featureInfo, i), featureInfo.categoryInfo[i].state, keys,
                                     JunkWalks::topLevel(), featureInfo.finder, progress,
                                     JunkScan::scaled(showPercent, scan->categoryCount()), filter,
                                     scan->joinFor(static_cast<int64_t>(i)));
    });
}

// Plain roots at top level, then the roots marked "SystemCache" deep; the category reports once.
void cacheJob(const std::shared_ptr<JunkScan>& scan, const FeatureInfo& featureInfo, size_t i,
              const FolderServices::Progress& progress, const FolderServices::ShowPercent& showPercent,
              platform::DispatchQueue& dispatch) {
    dispatch.async([=] {
        std::vector<platform::URL> plain, deep;
        for (const urlInfo& root : featureInfo.categoryURL[i].url)
            (root.type == "SystemCache" ? deep : plain).push_back(root.url);
        const int64_t state = featureInfo.categoryInfo[i].state;
        const auto percent = JunkScan::scaled(showPercent, scan->categoryCount());
        CategoryResult result{{}, JunkScan::emptySummary()};
        auto collect = [&result](const std::vector<RootResult>& details) { JunkScan::append(result, details); };
        ResourceKeys keys = JunkWalks::keys(false);
        FolderServices::urlsInfoList(plain, state, keys, JunkWalks::topLevel(), featureInfo.finder, progress, percent,
                                     JunkWalks::acceptAll, collect);
        keys.insert(ResourceKey::isWritable);
        FolderServices::urlsInfoList(deep, state, keys, JunkWalks::deep(), featureInfo.finder, progress, percent,
                                     SystemJunkService::systemCacheFilter, collect);
        scan->report(static_cast<int64_t>(i), std::move(result.first), std::move(result.second));
    });
}

void localizationSearch(const std::shared_ptr<JunkScan>& scan, const FeatureInfo& featureInfo, size_t i,
                        const FolderServices::Progress& progress, const FolderServices::ShowPercent& showPercent) {
    const auto& roots = featureInfo.categoryURL[i].url;
    if (roots.empty()) return scan->reportEmpty(static_cast<int64_t>(i));
    // Language packs come unselected whatever the category's state.
    LocalizationServices::getLanguagesInfoList(roots.front().url, 0, JunkWalks::keys(false), featureInfo.finder,
                                               progress, showPercent, scan->joinFor(static_cast<int64_t>(i)));
}

std::shared_ptr<JunkScan> startScan(const FeatureInfo& featureInfo, SingleDone singleDone, ScanDone done) {
    return JunkScan::start(featureInfo.finder, featureInfo.categoryInfo.size(), std::move(singleDone), std::move(done));
}

}  // namespace

void SystemJunkService::scanSystemJunk(FeatureInfo featureInfo, const std::string& version,
                                       FolderServices::Progress progress, FolderServices::ShowPercent showPercent,
                                       SingleDone singleDone, ScanDone done, platform::DispatchQueue dispatch) {
    ScanStatus::set(featureInfo.finder, ScanState::start);
    if (version == "pro")
        scanProSystemJunk(featureInfo, progress, showPercent, singleDone, done, dispatch);
    else if (version == "regular")
        scanRegularSystemJunk(featureInfo, progress, showPercent, singleDone, done, dispatch);
    else
        startScan(featureInfo, singleDone, done)->reportAllEmpty();
}

void SystemJunkService::scanProSystemJunk(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                          FolderServices::ShowPercent showPercent, SingleDone singleDone,
                                          ScanDone done, platform::DispatchQueue dispatch) {
    auto scan = startScan(featureInfo, std::move(singleDone), std::move(done));
    for (size_t i = 0; i < featureInfo.categoryInfo.size(); ++i) {
        const CategoryKind type = featureInfo.categoryInfo[i].type;
        const bool hasRoots = i < featureInfo.categoryURL.size();
        if (type == CategoryKind::Localization && hasRoots)
            localizationSearch(scan, featureInfo, i, progress, showPercent);
        else if (type == CategoryKind::SystemCache && hasRoots)
            cacheJob(scan, featureInfo, i, progress, showPercent, dispatch);
        else
            plainJob(scan, featureInfo, i, progress, showPercent, JunkWalks::acceptAll, JunkWalks::keys(false), dispatch);
    }
}

void SystemJunkService::scanRegularSystemJunk(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                              FolderServices::ShowPercent showPercent, SingleDone singleDone,
                                              ScanDone done, platform::DispatchQueue dispatch) {
    auto scan = startScan(featureInfo, std::move(singleDone), std::move(done));
    for (size_t i = 0; i < featureInfo.categoryInfo.size(); ++i)
        plainJob(scan, featureInfo, i, progress, showPercent, deletableFilter, JunkWalks::keys(true), dispatch);
}

bool SystemJunkService::systemCacheFilter(const URLResourceValues& url, platform::DirectoryEnumerator* fileManager) {
    const int level = fileManager ? fileManager->level() : 0;
    const bool isDirectory = url.isDirectory().value_or(false);
    if (level > deepestCacheLevel) {
        if (isDirectory && fileManager) fileManager->skipDescendants();
        return false;
    }
    if (!url.isWritable().value_or(true)) return false;
    // A folder taken here is measured whole; walking into it would count its bytes again.
    if (isDirectory && fileManager) fileManager->skipDescendants();
    return true;
}

}  // namespace sweepora
