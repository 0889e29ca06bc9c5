#include "App/Service/Junk/JunkScan.h"

#include <algorithm>

#include "App/Service/Scan/Service.h"

namespace sweepora {

JunkScan::JunkScan(const FeatureInfo& featureInfo, SingleDone singleDone, Finish finish)
    : feature_(std::make_shared<const FeatureInfo>(featureInfo)),
      singleDone_(std::move(singleDone)),
      finish_(std::move(finish)) {}

void JunkScan::scanVersion(const FeatureInfo& featureInfo, const std::string& version,
                           std::initializer_list<VersionScan> variants, FolderServices::Progress progress,
                           FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                           platform::DispatchQueue dispatch) {
    Service::ScanStatus::set(featureInfo.finder, Service::ScanState::start);
    for (const VersionScan& variant : variants)
        if (version == variant.version)
            return variant.scan(featureInfo, std::move(progress), std::move(showPercent), std::move(singleDone),
                                std::move(done), std::move(dispatch));
    start(featureInfo, std::move(singleDone), std::move(done))->reportAllEmpty();
}

std::shared_ptr<JunkScan> JunkScan::start(const FeatureInfo& featureInfo, SingleDone singleDone, Finish finish) {
    std::shared_ptr<JunkScan> scan(new JunkScan(featureInfo, std::move(singleDone), std::move(finish)));
    if (scan->categoryCount() == 0)
        platform::DispatchQueue::main().async([scan] { scan->complete({}); });
    return scan;
}

void JunkScan::complete(ScanResults results) const {
    Service::ScanStatus::set(feature_->finder, Service::ScanState::end);
    if (finish_) finish_(results);
}

void JunkScan::report(int64_t ci, std::vector<DetailInfoPtr> detail, FolderPtr info) {
    const int64_t size = info->fileSize + info->folderSize;
    {
        std::lock_guard guard(lock_);
        results_[ci] = {std::move(detail), std::move(info)};
    }
    platform::DispatchQueue::main().async([self = shared_from_this(), ci, size] {
        ++self->finished_;
        if (self->singleDone_) self->singleDone_(ci, size);
        if (self->finished_ != self->categoryCount()) return;
        ScanResults results;
        {
            std::lock_guard guard(self->lock_);
            results = self->results_;
        }
        self->complete(std::move(results));
    });
}

void JunkScan::reportEmpty(int64_t ci) { report(ci, {}, emptySummary()); }

void JunkScan::reportAllEmpty() {
    for (size_t ci = 0; ci < categoryCount(); ++ci) reportEmpty(static_cast<int64_t>(ci));
}

FolderServices::Done JunkScan::joinFor(int64_t ci, std::function<void(DetailInfo& node)> adjust) {
    return [self = shared_from_this(), ci, adjust = std::move(adjust)](const std::vector<RootResult>& details) {
        auto [nodes, summary] = join(details);
        if (adjust)
            for (const DetailInfoPtr& node : nodes) adjust(*node);
        self->report(ci, std::move(nodes), std::move(summary));
    };
}

void JunkScan::walk(size_t i, const JunkWalks::CategoryWalk& walk, const FolderServices::Progress& progress,
                    const FolderServices::ShowPercent& showPercent, std::function<void(DetailInfo& node)> adjust) {
    FolderServices::urlsInfoList(walk.roots, feature_->categoryInfo[i].state, walk.keys, walk.options,
                                 feature_->finder, progress, scaled(showPercent, categoryCount()), walk.filter,
                                 joinFor(static_cast<int64_t>(i), std::move(adjust)));
}

void JunkScan::walkAll(size_t i, const std::vector<JunkWalks::CategoryWalk>& walks,
                       const FolderServices::Progress& progress, const FolderServices::ShowPercent& showPercent) {
    CategoryResult result{{}, emptySummary()};
    const auto share = scaled(showPercent, categoryCount() * std::max<size_t>(walks.size(), 1));
    for (const JunkWalks::CategoryWalk& walk : walks)
        FolderServices::urlsInfoList(walk.roots, feature_->categoryInfo[i].state, walk.keys, walk.options,
                                     feature_->finder, progress, share, walk.filter,
                                     [&result](const std::vector<RootResult>& details) { append(result, details); });
    report(static_cast<int64_t>(i), std::move(result.first), std::move(result.second));
}

FolderServices::ShowPercent JunkScan::scaled(const FolderServices::ShowPercent& showPercent, size_t divisor) {
    return [showPercent, divisor](float percent) {
        if (showPercent) showPercent(percent / static_cast<float>(divisor));
    };
}

FolderPtr JunkScan::emptySummary() { return std::make_shared<Folder>(platform::URL::fileURLWithPath("")); }

CategoryResult JunkScan::join(const std::vector<RootResult>& details) {
    CategoryResult result{{}, emptySummary()};
    append(result, details);
    return result;
}

void JunkScan::append(CategoryResult& into, const std::vector<RootResult>& details) {
    auto& [nodes, summary] = into;
    for (const RootResult& root : details) {
        nodes.insert(nodes.end(), root.details.begin(), root.details.end());
        summary->fileSize += root.info->fileSize;
        summary->fileNumber += root.info->fileNumber;
        summary->folderSize += root.info->folderSize;
        summary->folderNumber += root.info->folderNumber;
    }
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i]->findex = static_cast<int64_t>(i);
}

}  // namespace sweepora
