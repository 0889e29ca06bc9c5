#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Screens/Clean/Flow/CleanSelection.h"
#include "App/Service/Clean/CleanServiceProtocol.h"

namespace sweepora {

// One result screen's clean, without its views: the confirmation, the clean of what is ticked, the
// progress, the rebuilt categories written back into the window's feature and the bytes cleaned.
// From the confirmation to the end the session is busy: the screen disables Clean and the ticks,
// and a second clean is refused, so two cleans never work on one model. Main thread, except the
// reports of the clean, which may come on any thread and are moved to the main queue. The clean
// works on its own copy of the nodes (CleanSelection::detached), so nothing off the main thread
// writes the nodes the screens show; the window takes the rebuilt copy at the end. The copy and the
// rebuild (which reads the disk again) run on a global queue: the copy reads nodes that nothing
// writes while the session is busy, the rebuild only the clean's own copy. The starter is called
// on the main queue once the copy is made.
class CleanSession : public CleanServiceProtocol, public std::enable_shared_from_this<CleanSession> {
public:
    using WindowLink = std::function<std::shared_ptr<CleanWindowControllerProtocol>()>;
    // Removes what is ticked and reports to the receiver; the clean road by default.
    using Starter = std::function<void(int64_t featureI, std::vector<CategoryInfo> categoryInfo,
                                       std::shared_ptr<CleanServiceProtocol> cleanService)>;
    // The categories after the clean, with sizes and states recomputed, and the bytes removed.
    using Rebuild = std::function<std::vector<CategoryInfo>(std::vector<CategoryInfo> finishCategory,
                                                            const CleanSelection::Parents& hadChildren)>;
    // The bytes removed, from the categories before the clean and those the clean handed back; by
    // default the items' sizes before minus after the rebuild.
    using Removed =
        std::function<int64_t(const std::vector<CategoryInfo>& before, const std::vector<CategoryInfo>& finishCategory)>;

    struct Display {
        // Asked before anything happens; false stops the clean. The ticked items it kept from the
        // clean (unticked because they changed since the scan) it adds to `kept`, which are said
        // with what the clean leaves.
        std::function<bool(std::vector<RemovalFailure>& kept)> confirm;
        std::function<void(bool busy)> busyChanged;
        // The bar's value, the sum of the reported fractions, 0 to 1.
        std::function<void(double value)> progressChanged;
        // The window holds the rebuilt categories; `cleaned` bytes were removed.
        std::function<void(int64_t cleaned)> finished;
        // Asked before `items` ticked entries take the helper's road; false leaves them (none: they
        // go).
        std::function<bool(const HelperItems& items)> allowHelper;
        // After `finished`, when the clean did not remove everything ticked.
        std::function<void(const std::vector<RemovalFailure>& failures)> notRemoved;
    };

    static std::shared_ptr<CleanSession> make(WindowLink window, Display display, Starter starter = {},
                                              Rebuild rebuild = CleanSelection::afterClean, Removed removed = {});

    bool isBusy() const { return busy_; }
    double progress() const { return progress_; }
    // Confirms and starts; false when the user declined or a clean already runs.
    bool clean();

    void allFinish(const std::vector<CategoryInfo>& finishCategory) override;
    void progress(std::int64_t size, const std::string& path) override;
    void percent(float percent) override;
    void allowHelper(HelperItems items, std::function<void(bool allowed)> answer) override;
    void notRemoved(const std::vector<RemovalFailure>& failures) override;

private:
    CleanSession(WindowLink window, Display display, Starter starter, Rebuild rebuild, Removed removed);
    void end(std::vector<CategoryInfo> finishCategory);
    void ended(std::vector<CategoryInfo> rebuilt, std::optional<int64_t> removed);

    WindowLink window_;
    Display display_;
    Starter starter_;
    Rebuild rebuild_;
    Removed removed_;
    // Main thread only.
    bool busy_ = false;
    bool ending_ = false;  // the rebuild runs
    double progress_ = 0;
    int64_t sizeBefore_ = 0;
    std::vector<CategoryInfo> before_;
    CleanSelection::Parents hadChildren_;
    std::vector<RemovalFailure> failures_;
};

}  // namespace sweepora
