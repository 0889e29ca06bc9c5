#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Service/Clean/CleanServiceProtocol.h"
#include "App/Service/Clean/DeleteInfo.h"
#include "Shared/Messages/DeleteFilesProgressProtocol.h"

namespace sweepora {

/// The coordinator of one clean: holds the categories, receives the helper's answer, counts the
/// roads that finished, rebuilds the categories once all are done (main queue) and reports.
class HelpToolCleanManager : public CleanServiceProtocol,
                             public DeleteFilesProgressProtocol,
                             public std::enable_shared_from_this<HelpToolCleanManager> {
public:
    HelpToolCleanManager(std::shared_ptr<CleanServiceProtocol> cleanService, std::vector<CategoryInfo> categoryInfo)
        : cleanService(std::move(cleanService)), categoryInfo(std::move(categoryInfo)) {}

    std::shared_ptr<CleanServiceProtocol> cleanService;
    std::int64_t finshDoneCount = 0;  // main queue only
    std::vector<DeleteInfo> helpToolDeleteCategory;
    std::vector<CategoryInfo> categoryInfo;
    bool isMultipleClean = false;
    bool doubleCleanMode = false;

    /// Only an entry answered with success stays marked; one missing from the answer stays in
    /// the model, since nothing says it is gone and a file still on disk must not vanish from the
    /// list. A second answer of the same clean is ignored.
    void finished(bool result, const Folders& folders, std::int64_t moduleIndex) override;
    /// Every entry sent to the helper stays in the model.
    void installFail(const std::string& error, std::int64_t moduleIndex) override;
    void processed(const std::string& url, std::int64_t size, std::int64_t moduleIndex) override;

    /// A road is done; the last one rebuilds and reports on the main queue.
    void finished();

    void allFinish(const std::vector<CategoryInfo>& finishCategory) override;
    void progress(std::int64_t size, const std::string& path) override;
    /// Halved when both roads run.
    void percent(float percent) override;
    void allowHelper(HelperItems items, std::function<void(bool allowed)> answer) override;
    void notRemoved(const std::vector<RemovalFailure>& failures) override;

    /// `entry` stays in the model, for `reason` (a text of the string table).
    void failed(const DeleteInfo& entry, const std::string& reason);
    /// The ticked `node` stays, for `reason`: the clean kept it before any road.
    void failed(const DetailInfo& node, const std::string& reason);
    /// The entries sent to the helper stay, for `reason`; then the helper's road is done.
    void helperRoadFailed(const std::string& reason);

private:
    std::atomic<bool> helperAnswered_{false};
    std::mutex failuresMutex_;
    std::vector<RemovalFailure> failures_;
};

}  // namespace sweepora
