#include "App/Service/Privacy/PrivacyService.h"

#include "App/Service/Privacy/PrivacyInfos.h"
#include "App/Service/Scan/MainQueuePost.h"

namespace sweepora {

namespace {

void append(std::vector<CategoryInfo>& list, CategoryInfo category) {
    category.finder = static_cast<int64_t>(list.size());
    category.size = 0;
    for (const auto& detail : category.details) category.size += detail->size;
    list.push_back(std::move(category));
}

// The steps of a scan, by browser family, in order; the callback follows each of the first two.
std::vector<CategoryInfo> scanSteps(const std::function<void()>& afterStep) {
    std::vector<CategoryInfo> list;
    for (auto profiles : {PrivacyInfos::chromeProfiles(), PrivacyInfos::chromiumProfiles()})
        if (profiles) append(list, PrivacyInfos::getChromeInfoList(*profiles));
    if (afterStep) afterStep();
    if (auto profiles = PrivacyInfos::fireFoxProfiles()) append(list, PrivacyInfos::getFireFoxInfoList(*profiles));
    if (afterStep) afterStep();
    if (auto profiles = PrivacyInfos::safariProfile()) append(list, PrivacyInfos::getSafariInfoList(*profiles));
    return list;
}

}  // namespace

platform::DispatchQueue PrivacyService::queue() {
    static const platform::DispatchQueue privacy = platform::DispatchQueue::serial("privacy");
    return privacy;
}

std::vector<CategoryInfo> PrivacyService::scanBrowsers() { return scanSteps({}); }

void PrivacyService::scanPrivacy(const FeatureInfo& featureInfo, const std::string& version,
                                 std::function<void(std::string, int64_t)>, std::function<void(float)> showPercent,
                                 std::function<void(int64_t, int64_t)>, std::function<void(FeatureInfo, int64_t)> done,
                                 platform::DispatchQueue dispatch) {
    int64_t finder = featureInfo.finder;
    ScanStatus::set(finder, ScanState::start);
    if (version != "pro" && version != "regular") return;
    dispatch.async([featureInfo, finder, showPercent, done] {
        queue().async([featureInfo, finder, showPercent, done] {
            FeatureInfo result = featureInfo;
            result.categoryInfo = scanSteps([&] { postToMain(showPercent, 1.0f / 3.0f); });
            int64_t total = 0;
            for (const auto& category : result.categoryInfo) total += category.size;
            platform::DispatchQueue::main().async([finder, result = std::move(result), total, done] {
                ScanStatus::set(finder, ScanState::end);
                if (done) done(result, total);
            });
        });
    });
}

Removals PrivacyService::removeTicked(const std::vector<CategoryInfo>& categories, std::function<void(double)> progress) {
    Removals removals;
    // No presence test before a browser's step: a browser whose folder went since the scan is not
    // passed over in silence, its stores answer Missing and the screen names them.
    queue().sync([&] {
        auto removeAll = [&](std::initializer_list<const char*> titles) {
            for (const auto& category : categories)
                for (const char* title : titles)
                    if (category.title == title) PrivacyFolderInfo::removeTicked(category, removals);
        };
        removeAll({"Chrome", "Chromium"});
        postToMain(progress, 1.0 / 3.0);
        removeAll({"Firefox"});
        postToMain(progress, 2.0 / 3.0);
        removeAll({"Safari"});
    });
    return removals;
}

CleanTally PrivacyService::applyRemovals(std::vector<CategoryInfo>& categories, const Removals& removals) {
    CleanTally tally;
    for (auto& category : categories) tally += PrivacyFolderInfo::applyRemovals(category, removals);
    categories = PrivacyFolderInfo::updateLeftCategoryState(std::move(categories));
    return tally;
}

void PrivacyService::cleanBrowser(FeatureInfo& feature, std::function<void(double)> progress,
                                  std::function<void(int64_t, int64_t, std::vector<CleanFailure>)> done) {
    auto removals = removeTicked(feature.categoryInfo, std::move(progress));
    CleanTally tally = applyRemovals(feature.categoryInfo, removals);
    postToMain(done, tally.size, tally.number, tally.failures);
}

}  // namespace sweepora
