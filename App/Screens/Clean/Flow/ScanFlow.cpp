#include "App/Screens/Clean/Flow/ScanFlow.h"

#include <utility>

#include "App/Model/Modules.h"
#include "App/Screens/Clean/Flow/AccessProbe.h"
#include "App/Screens/Clean/Flow/CleanSelection.h"
#include "App/Screens/Clean/Flow/ScanTexts.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace sweepora {

// Reports gathered from the scanner's threads until the next redraw.
struct ScanFlow::Pending {
    std::mutex lock;
    uint64_t generation = 0;  // 0: no scan takes reports
    std::optional<std::string> path;
    float percent = 0;
    bool scheduled = false;
};

std::shared_ptr<ScanFlow> ScanFlow::make(WindowLink window, Display display, ScanLauncher launcher, Parameters parameters) {
    std::shared_ptr<ScanFlow> flow(
        new ScanFlow(std::move(window), std::move(display), std::move(launcher), std::move(parameters)));
    flow->statusObservation_ = Service::ScanStatus::observe([weak = std::weak_ptr(flow)](int64_t scanID, int) {
        platform::DispatchQueue::main().async([weak, scanID] {
            if (const auto self = weak.lock(); self && scanID == self->finder()) self->announceLook();
        });
    });
    return flow;
}

ScanFlow::ScanFlow(WindowLink window, Display display, ScanLauncher launcher, Parameters parameters)
    : window_(std::move(window)),
      display_(std::move(display)),
      launcher_(std::move(launcher)),
      parameters_(std::move(parameters)),
      scanDispatch_(platform::DispatchQueue::concurrent("scanDispatch")),
      pending_(std::make_shared<Pending>()) {}

int64_t ScanFlow::finder() const {
    const auto window = window_ ? window_() : nullptr;
    return window && window->featureInfo() ? window->featureInfo()->finder : -1;
}

ScanFlow::Look ScanFlow::look() const {
    const int64_t id = finder();
    if (id < 0) return Look::ready;
    const auto entry = Service::ScanStatus::value(id);
    if (!entry) return Look::ready;
    switch (static_cast<Service::ScanState>(*entry)) {
    case Service::ScanState::start:
        return Look::running;
    case Service::ScanState::suspend:
        return Look::stopping;
    case Service::ScanState::end:
        // Ended in the table, but its results are not in the window yet.
        return scanning_ ? Look::running : Look::finished;
    }
    return Look::ready;
}

float ScanFlow::ringFraction() const {
    if (ended_) return 1.0f;
    return percent_ > 0.05f ? percent_ - 0.05f : 0.0f;
}

void ScanFlow::scanAction() {
    switch (look()) {
    case Look::finished:
        if (display_.handOver) display_.handOver();
        return;
    case Look::ready:
        if (!parameters_.viewsWithoutScan) return start();
        if (display_.handOver) display_.handOver();
        return;
    case Look::running:
        Service::ScanStatus::set(finder(), Service::ScanState::suspend);
        return;
    case Look::stopping:
        if (parameters_.viewsWithoutScan && display_.handOver) display_.handOver();
        return;
    }
}

void ScanFlow::rescanAction() {
    const auto now = look();
    if (now == Look::finished || (parameters_.viewsWithoutScan && now == Look::ready)) start();
}

void ScanFlow::viewAction() {
    if (waitingForEnd_) return;
    if (look() != Look::running) {
        if (display_.handOver) display_.handOver();
        return;
    }
    Service::ScanStatus::set(finder(), Service::ScanState::suspend);
    waitingForEnd_ = true;
    if (display_.waitingForEnd) display_.waitingForEnd(true);
}

void ScanFlow::endWait() {
    waitingForEnd_ = false;
    if (display_.waitingForEnd) display_.waitingForEnd(false);
    if (display_.handOver) display_.handOver();
}

// Linux has no Full Disk Access list, nor a settings pane that grants it: what keeps a scan from a
// folder is the folder's own permissions. So the check lists the folders the scan starts from and,
// when one is refused, names it in a notice instead of opening settings. Scan and Re-scan check
// alike, every probed feature: a folder unreadable since the last scan would otherwise be
// re-scanned as empty, and a refused Re-scan with no notice would seem to do nothing.
bool ScanFlow::permitted(const FeatureInfo& feature) {
    if (!parameters_.probes || !parameters_.probes(feature.finder)) return true;
    const auto folder = AccessProbe::unreadableFolder(AccessProbe::roots(feature));
    if (!folder) return true;
    if (display_.accessDenied) display_.accessDenied(*folder);
    return false;
}

void ScanFlow::start() {
    const auto window = window_ ? window_() : nullptr;
    if (!window || !window->featureInfo() || !window->modelInfo()) return;
    // The scanner gets the feature without the last scan's results, which it would only drop.
    // A category shown off because the last scan found nothing takes its own tick back for this one.
    auto& shown = window->featureInfo()->categoryInfo;
    for (const auto& [index, state] : std::exchange(emptiedStates_, {}))
        if (index < shown.size() && shown[index].state == 0 && shown[index].details.empty()) shown[index].state = state;
    FeatureInfo feature = *window->featureInfo();
    for (auto& category : feature.categoryInfo) category.details.clear();
    if (!permitted(feature)) return;
    const uint64_t generation = ++generation_;
    scanning_ = true;
    ended_ = false;
    percent_ = 0;
    {
        std::lock_guard guard(pending_->lock);
        pending_->generation = generation;
        pending_->path.reset();
        pending_->percent = 0;
    }
    // Recorded here, before anything is dispatched: the next press already sees a running scan.
    Service::ScanStatus::set(feature.finder, Service::ScanState::start);
    if (display_.scanStarted) display_.scanStarted();
    if (parameters_.startsAt != 0) {
        percent_ = parameters_.startsAt;
        if (display_.percentChanged) display_.percentChanged(ScanTexts::percentText(percent_), ringFraction());
    }
    announceLook();
    scanDispatch_.async([self = shared_from_this(), feature, version = window->modelInfo()->version,
                         reports = reportsFor(generation), generation] {
        if (self->launcher_ && self->launcher_(feature, version, reports, self->scanDispatch_)) return;
        // No scanner for this feature: the scan still ends, with nothing found.
        platform::DispatchQueue::main().async([self, generation, id = feature.finder] {
            Service::ScanStatus::set(id, Service::ScanState::end);
            self->finish(generation, {});
        });
    });
}

ScanReports ScanFlow::reportsFor(uint64_t generation) {
    std::weak_ptr<ScanFlow> weak = shared_from_this();
    ScanReports reports;
    // Reports come often: they touch only the box of pending reports, never the flow itself.
    reports.progress = [pending = pending_, weak, generation](const std::string& path, int64_t) {
        report(pending, weak, generation, &path, 0);
    };
    reports.showPercent = [pending = pending_, weak, generation](float value) {
        report(pending, weak, generation, nullptr, value);
    };
    reports.singleDone = [weak, generation](int64_t index, int64_t size) {
        platform::DispatchQueue::main().async([weak, generation, index, size] {
            const auto self = weak.lock();
            if (!self || generation != self->generation_ || !self->scanning_) return;
            if (self->display_.categoryDone) self->display_.categoryDone(index, size);
        });
    };
    reports.done = [weak, generation](ScanOutcome outcome) {
        platform::DispatchQueue::main().async([weak, generation, outcome = std::move(outcome)]() mutable {
            if (const auto self = weak.lock()) self->finish(generation, std::move(outcome));
        });
    };
    return reports;
}

void ScanFlow::report(const std::shared_ptr<Pending>& pending, const std::weak_ptr<ScanFlow>& flow,
                      uint64_t generation, const std::string* path, float percent) {
    {
        std::lock_guard guard(pending->lock);
        if (generation != pending->generation) return;
        if (path) pending->path = *path;
        pending->percent += percent;
        if (pending->scheduled) return;
        pending->scheduled = true;
    }
    platform::DispatchQueue::main().asyncAfter(redrawInterval, [flow] {
        if (const auto self = flow.lock()) self->flush();
    });
}

// Reports of an ended scan are dropped (the generation no longer matches): a late path would stand
// under "Complete" as if the scan went on.
void ScanFlow::flush() {
    std::optional<std::string> path;
    float percent = 0;
    uint64_t generation = 0;
    {
        std::lock_guard guard(pending_->lock);
        path = std::exchange(pending_->path, std::nullopt);
        percent = std::exchange(pending_->percent, 0.0f);
        pending_->scheduled = false;
        generation = pending_->generation;
    }
    if (generation != generation_ || !scanning_) return;
    if (percent != 0) {
        percent_ += percent;
        const int text = ScanTexts::percentText(percent_);
        if (percent_ > 1.0f) percent_ = 1.0f;
        if (display_.percentChanged) display_.percentChanged(text, ringFraction());
    }
    if (path && display_.pathChanged) display_.pathChanged(ScanTexts::shownPath(*path, parameters_.pathUnits));
}

void ScanFlow::finish(uint64_t generation, ScanOutcome outcome) {
    if (generation != generation_ || !scanning_) return;
    scanning_ = false;
    ended_ = true;
    percent_ = 1.0f;
    {
        std::lock_guard guard(pending_->lock);
        pending_->generation = 0;
    }
    const auto window = window_ ? window_() : nullptr;
    auto* feature = window && window->featureInfo() ? &*window->featureInfo() : nullptr;
    if (feature && outcome.feature) {
        platform::DispatchQueue::global().async([previous = std::exchange(*feature, std::move(*outcome.feature))] {});
    } else if (feature) {
        std::vector<std::vector<DetailInfoPtr>> previous;
        // Every category shows this scan's result: one it found nothing for is empty. Kept, the last
        // scan's items would be offered for cleaning though this scan no longer found them.
        for (auto& category : feature->categoryInfo) {
            previous.push_back(std::exchange(category.details, {}));
            category.size = 0;
        }
        for (auto& [index, entry] : outcome.results) {
            if (index < 0 || static_cast<std::size_t>(index) >= feature->categoryInfo.size()) continue;
            auto& category = feature->categoryInfo[static_cast<std::size_t>(index)];
            category.details = std::move(entry.first);
            category.size = entry.second ? entry.second->fileSize + entry.second->folderSize : 0;
        }
        // A box shows what its category holds: one found empty is off, a mixed one what its new items
        // hold, since the scan ticked none of them (a utility's box is its own).
        for (std::size_t index = 0; index < feature->categoryInfo.size(); ++index) {
            auto& category = feature->categoryInfo[index];
            if (category.state == 0 || isUtilityKind(category.type)) continue;
            if (category.details.empty()) {
                emptiedStates_[index] = category.state;
                category.state = 0;
            } else if (category.state == -1) {
                category.state = Modules::calculateParentState(category.details);
            }
        }
        // The last scan's nodes may be many: they are let go of away from the main thread.
        platform::DispatchQueue::global().async([previous = std::move(previous)] {});
    }
    int64_t total = 0;
    if (outcome.size) {
        total = *outcome.size;
    } else if (feature) {
        total = CleanSelection::foundSize(feature->categoryInfo);
    }
    if (feature && Service::ScanStatus::value(feature->finder) != static_cast<int>(Service::ScanState::end))
        Service::ScanStatus::set(feature->finder, Service::ScanState::end);
    if (feature) platform::NotificationCenter::defaultCenter().post(resultsInNotification, feature);
    if (display_.scanEnded) display_.scanEnded(total);
    announceLook();
}

void ScanFlow::announceLook() {
    const auto now = look();
    if (display_.lookChanged) display_.lookChanged(now);
    // The wait of View ends when the table says the scan is over and its results are in.
    if (waitingForEnd_ && (now == Look::finished || now == Look::ready)) endWait();
}

}  // namespace sweepora
