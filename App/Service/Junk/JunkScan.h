#pragma once
#include "App/Model/DetailInfo.h"
#include "App/Model/FeatureInfo.h"
#include "App/Model/Folder.h"
#include "App/Service/Junk/JunkWalks.h"
#include "App/Service/Scan/FolderServices.h"
#include "Platform/Dispatch/DispatchQueue.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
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
    // One version's scan of a feature.
    using Variant = void (*)(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                             FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                             platform::DispatchQueue dispatch);
    struct VersionScan {
        const char* version;
        Variant scan;
    };

    // The entry every junk scanner shares: marks the scan started and runs the variant of `version`.
    // A version without one reports every category empty, so the scan still ends.
    static void scanVersion(const FeatureInfo& featureInfo, const std::string& version,
                            std::initializer_list<VersionScan> variants, FolderServices::Progress progress,
                            FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                            platform::DispatchQueue dispatch);

    // A scan of every category of `featureInfo`, keyed by its finder. `singleDone` may be empty (the
    // trash scan announces nothing per category).
    static std::shared_ptr<JunkScan> start(const FeatureInfo& featureInfo, SingleDone singleDone, Finish finish);

    // Stores one category's result and announces it on the main queue.
    void report(int64_t ci, std::vector<DetailInfoPtr> detail, FolderPtr info);
    void reportEmpty(int64_t ci);
    // For a version without a scan of its own: every category reports empty.
    void reportAllEmpty();

    // The walker's completion for category ci: join the roots, give each node to `adjust` (when set),
    // then report.
    FolderServices::Done joinFor(int64_t ci, std::function<void(DetailInfo& node)> adjust = {});
    // Walks category i as `walk` says, with the category's state, on the calling thread, with its share
    // of `showPercent`, and reports the joined result.
    void walk(size_t i, const JunkWalks::CategoryWalk& walk, const FolderServices::Progress& progress,
              const FolderServices::ShowPercent& showPercent, std::function<void(DetailInfo& node)> adjust = {});
    // Walks category i as each of `walks` says, one after another on the calling thread, each with
    // its share of the category's part of `showPercent`, and reports the joined result once.
    void walkAll(size_t i, const std::vector<JunkWalks::CategoryWalk>& walks, const FolderServices::Progress& progress,
                 const FolderServices::ShowPercent& showPercent);
    // The caller's showPercent divided by `divisor`.
    static FolderServices::ShowPercent scaled(const FolderServices::ShowPercent& showPercent, size_t divisor);

    // One list of every root's nodes, renumbered 0..n-1, and the sums of the roots' summaries.
    static CategoryResult join(const std::vector<RootResult>& details);
    // Adds a root's nodes and figures to a category's running result and renumbers its nodes.
    static void append(CategoryResult& into, const std::vector<RootResult>& details);
    static FolderPtr emptySummary();

    // The feature as the scan began; jobs on any thread may read it.
    const FeatureInfo& feature() const { return *feature_; }
    size_t categoryCount() const { return feature_->categoryInfo.size(); }

private:
    JunkScan(const FeatureInfo& featureInfo, SingleDone singleDone, Finish finish);
    void complete(ScanResults results) const;

    std::shared_ptr<const FeatureInfo> feature_;
    SingleDone singleDone_;
    Finish finish_;
    std::mutex lock_;
    ScanResults results_;
    size_t finished_ = 0;  // main queue only
};

}  // namespace sweepora
