#include "App/Service/Junk/JunkScan.h"

#include "App/Service/Scan/Service.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

JunkScan::JunkScan(int64_t scanID, size_t categoryCount, SingleDone singleDone, Finish finish)
    : scanID_(scanID), categoryCount_(categoryCount), singleDone_(std::move(singleDone)), finish_(std::move(finish)) {}

std::shared_ptr<JunkScan> JunkScan::start(int64_t scanID, size_t categoryCount, SingleDone singleDone, Finish finish) {
    std::shared_ptr<JunkScan> scan(new JunkScan(scanID, categoryCount, std::move(singleDone), std::move(finish)));
    if (categoryCount == 0)
        platform::DispatchQueue::main().async([scan] { scan->complete({}); });
    return scan;
}

void JunkScan::complete(ScanResults results) const {
    Service::ScanStatus::set(scanID_, Service::ScanState::end);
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
        if (self->finished_ != self->categoryCount_) return;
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
    for (size_t ci = 0; ci < categoryCount_; ++ci) reportEmpty(static_cast<int64_t>(ci));
}

FolderServices::Done JunkScan::joinFor(int64_t ci) {
    return [self = shared_from_this(), ci](const std::vector<RootResult>& details) {
        auto [nodes, summary] = join(details);
        self->report(ci, std::move(nodes), std::move(summary));
    };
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
