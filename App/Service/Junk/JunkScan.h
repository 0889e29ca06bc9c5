#pragma once
#include "App/Model/DetailInfo.h"
#include "App/Model/Folder.h"
#include "App/Service/Scan/FolderServices.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace sweepora {

// A category's nodes and its summary, and a whole scan's results by category position.
using CategoryResult = std::pair<std::vector<DetailInfoPtr>, FolderPtr>;
using ScanResults = std::map<int64_t, CategoryResult>;

using SingleDone = std::function<void(int64_t index, int64_t size)>;
using ScanDone = std::function<void(const ScanResults& results)>;

// The frame every junk scan shares: categories report one by one from any thread; on the main queue
// each report is counted and announced, and after the last one the scan state becomes `end` and the
// scan's completion runs once. A scan with no categories completes at once.
class JunkScan : public std::enable_shared_from_this<JunkScan> {
public:
    using Finish = std::function<void(const ScanResults& results)>;

    // `singleDone` may be empty (the trash scan announces nothing per category).
    static std::shared_ptr<JunkScan> start(int64_t scanID, size_t categoryCount, SingleDone singleDone, Finish finish);

    // Stores one category's result and announces it on the main queue.
    void report(int64_t ci, std::vector<DetailInfoPtr> detail, FolderPtr info);
    void reportEmpty(int64_t ci);
    // For a version without a scan of its own: every category reports empty.
    void reportAllEmpty();

    // The walker's completion for category ci: join the roots, then report.
    FolderServices::Done joinFor(int64_t ci);
    // The caller's showPercent divided by `divisor`.
    static FolderServices::ShowPercent scaled(const FolderServices::ShowPercent& showPercent, size_t divisor);

    // One list of every root's nodes, renumbered 0..n-1, and the sums of the roots' summaries.
    static CategoryResult join(const std::vector<RootResult>& details);
    // Adds a root's nodes and figures to a category's running result and renumbers its nodes.
    static void append(CategoryResult& into, const std::vector<RootResult>& details);
    static FolderPtr emptySummary();

    size_t categoryCount() const { return categoryCount_; }

private:
    JunkScan(int64_t scanID, size_t categoryCount, SingleDone singleDone, Finish finish);
    void complete(ScanResults results) const;

    int64_t scanID_;
    size_t categoryCount_;
    SingleDone singleDone_;
    Finish finish_;
    std::mutex lock_;
    ScanResults results_;
    size_t finished_ = 0;  // main queue only
};

}  // namespace sweepora
