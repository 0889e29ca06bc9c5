/*
 * Runs one clean from confirmation to result, moving between the main queue, which owns the
 * session's state, and a global queue for the heavy work. clean() copies the nodes off the main
 * thread, then returns to the main queue to call the starter. The clean's reports are posted to
 * the main queue, so they are handled in the order they were posted. allFinish leads to end(),
 * which rebuilds in the background, and then to ended(), which writes the window and releases the
 * busy state. Each posted block holds the session, keeping it alive until that block has run.
 */
#include "App/Screens/Clean/Flow/CleanSession.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "App/Service/Clean/CleanServices.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

std::shared_ptr<CleanSession> CleanSession::make(WindowLink window, Display display, Starter starter, Rebuild rebuild,
                                                 Removed removed) {
    // An empty starter means the standard clean, so starter_ can be called later without a check.
    if (!starter) starter = CleanServices::cleanModule;
    return std::shared_ptr<CleanSession>(new CleanSession(std::move(window), std::move(display), std::move(starter),
                                                          std::move(rebuild), std::move(removed)));
}

CleanSession::CleanSession(WindowLink window, Display display, Starter starter, Rebuild rebuild, Removed removed)
    : window_(std::move(window)),
      display_(std::move(display)),
      starter_(std::move(starter)),
      rebuild_(std::move(rebuild)),
      removed_(std::move(removed)) {}

bool CleanSession::clean() {
    if (busy_) return false;
    std::vector<RemovalFailure> kept;
    // A refusal returns before any member changes, so the session stays as it was.
    if (display_.confirm && !display_.confirm(kept)) return false;
    // Starts the list with the items the confirmation held back; notRemoved appends to it.
    failures_ = std::move(kept);
    const auto window = window_ ? window_() : nullptr;
    // Without a window or feature the clean still runs, with no categories and feature 0.
    const FeatureInfo* feature = window && window->featureInfo() ? &*window->featureInfo() : nullptr;
    // The lists as they stand; their nodes are shared with the screens, which write none while busy.
    auto shown = feature ? feature->categoryInfo : std::vector<CategoryInfo>{};
    const int64_t finder = feature ? feature->finder : 0;
    // Set before the display is told, so a callback that asks isBusy() already gets true.
    busy_ = true;
    progress_ = 0;
    if (display_.busyChanged) display_.busyChanged(true);
    if (display_.progressChanged) display_.progressChanged(0);
    platform::DispatchQueue::global(platform::QoS::userInitiated)
        .async([self = shared_from_this(), shown = std::move(shown), finder, keepBefore = static_cast<bool>(removed_)] {
            auto categories = CleanSelection::detached(shown);
            // Measured before the starter gets the categories, since the clean takes nodes out of
            // them.
            const int64_t sizeBefore = CleanSelection::totalSizeAndCount(categories).first;
            auto hadChildren = CleanSelection::parentsOf(categories);
            // A second copy, because the clean works on the first. It is made only when a
            // `removed_` function will need it.
            auto before = keepBefore ? CleanSelection::detached(categories) : std::vector<CategoryInfo>{};
            platform::DispatchQueue::main().async([self, finder, categories = std::move(categories), sizeBefore,
                                                   hadChildren = std::move(hadChildren),
                                                   before = std::move(before)]() mutable {
                self->sizeBefore_ = sizeBefore;
                self->hadChildren_ = std::move(hadChildren);
                self->before_ = std::move(before);
                self->starter_(finder, std::move(categories), self);
            });
        });
    return true;
}

void CleanSession::percent(float percent) {
    platform::DispatchQueue::main().async([self = shared_from_this(), percent] {
        // A report that arrives after the end must not move the bar of a finished clean.
        if (!self->busy_) return;
        // Fractions add up and stop at 1: 0.7 followed by 0.5 gives 1.0, not 1.2.
        self->progress_ = std::min(1.0, self->progress_ + static_cast<double>(percent));
        if (self->display_.progressChanged) self->display_.progressChanged(self->progress_);
    });
}

void CleanSession::progress(std::int64_t, const std::string&) {}

void CleanSession::allowHelper(HelperItems items, std::function<void(bool allowed)> answer) {
    platform::DispatchQueue::main().async([self = shared_from_this(), items, answer = std::move(answer)] {
        // With no allowHelper callback the answer is yes. The answer is given on the main queue,
        // not on the thread that asked.
        answer(!self->display_.allowHelper || self->display_.allowHelper(items));
    });
}

void CleanSession::notRemoved(const std::vector<RemovalFailure>& failures) {
    platform::DispatchQueue::main().async([self = shared_from_this(), failures] {
        // Still accepted while the rebuild runs, because busy_ falls only in ended().
        if (self->busy_) self->failures_.insert(self->failures_.end(), failures.begin(), failures.end());
    });
}

void CleanSession::allFinish(const std::vector<CategoryInfo>& finishCategory) {
    platform::DispatchQueue::main().async(
        [self = shared_from_this(), finishCategory] { self->end(finishCategory); });
}

void CleanSession::end(std::vector<CategoryInfo> finishCategory) {
    // Only the first finish report counts: ending_ turns away a second during the rebuild, and
    // busy_ one that comes after it.
    if (!busy_ || ending_) return;
    ending_ = true;
    platform::DispatchQueue::global(platform::QoS::userInitiated)
        .async([self = shared_from_this(), finishCategory = std::move(finishCategory),
                hadChildren = std::exchange(hadChildren_, {}), before = std::exchange(before_, {})]() mutable {
            // Has to come before the rebuild, which takes finishCategory over by move.
            const std::optional<int64_t> removed =
                self->removed_ ? std::optional(self->removed_(before, finishCategory)) : std::nullopt;
            auto rebuilt = self->rebuild_(std::move(finishCategory), hadChildren);
            platform::DispatchQueue::main().async([self, rebuilt = std::move(rebuilt), removed]() mutable {
                self->ended(std::move(rebuilt), removed);
            });
        });
}

void CleanSession::ended(std::vector<CategoryInfo> rebuilt, std::optional<int64_t> removed) {
    const auto window = window_ ? window_() : nullptr;
    // If the window or its feature is gone, before and after are equal and the difference is 0
    // bytes.
    int64_t sizeAfter = sizeBefore_;
    if (window && window->featureInfo()) {
        window->featureInfo()->categoryInfo = std::move(rebuilt);
        sizeAfter = CleanSelection::totalSizeAndCount(window->featureInfo()->categoryInfo).first;
    }
    ending_ = false;
    // Both flags fall before the callbacks below, so the display finds the session idle and the
    // window already updated.
    busy_ = false;
    if (display_.busyChanged) display_.busyChanged(false);
    // A count from `removed_` wins; otherwise the difference is used, held at 0 should the rebuilt
    // lists turn out larger than before.
    if (display_.finished) display_.finished(removed ? *removed : std::max<int64_t>(0, sizeBefore_ - sizeAfter));
    // Emptied here so the next clean does not report these again.
    const auto failures = std::exchange(failures_, {});
    if (!failures.empty() && display_.notRemoved) display_.notRemoved(failures);
}

}  // namespace sweepora
