#include "App/Screens/Privacy/Flow/PrivacyClean.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "App/Service/Privacy/PrivacyService.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::PrivacyClean {

CleanSession::Starter starter(std::function<std::vector<CategoryInfo>()> shown,
                              std::function<void(const std::vector<CleanFailure>&)> failed) {
    return [shown, failed](int64_t, std::vector<CategoryInfo>, std::shared_ptr<CleanServiceProtocol> session) {
        auto categories = shown();
        platform::DispatchQueue::global().async([failed, categories = std::move(categories), session]() mutable {
            // The engine reports where it stands (1/3, 2/3); the session adds up steps.
            auto reached = std::make_shared<double>(0);
            auto removals = PrivacyService::removeTicked(categories, [session, reached](double fraction) {
                session->percent(static_cast<float>(fraction - *reached));
                *reached = fraction;
            });
            platform::DispatchQueue::main().async(
                [failed, categories = std::move(categories), session, removals = std::move(removals)]() mutable {
                    auto tally = PrivacyService::applyRemovals(categories, removals);
                    if (failed && !tally.failures.empty()) failed(tally.failures);
                    session->allFinish(categories);
                });
        });
    };
}

std::vector<CategoryInfo> rebuilt(std::vector<CategoryInfo> finishCategory, const CleanSelection::Parents&) {
    return finishCategory;
}

namespace {

// One line for each reason, naming its stores after it, so the reason starts the line in every
// language (a running browser holds every database it has).
class ReasonLines {
public:
    void add(const std::string& store, const std::string& reason) {
        auto found = std::find_if(reasons_.begin(), reasons_.end(), [&](const auto& known) { return known.first == reason; });
        if (found == reasons_.end()) found = reasons_.insert(reasons_.end(), {reason, {}});
        if (std::find(found->second.begin(), found->second.end(), store) == found->second.end())
            found->second.push_back(store);
    }
    std::string text(const Localizer& localized) const {
        std::string text;
        for (const auto& [reason, stores] : reasons_) {
            std::string named;
            for (const auto& store : stores) named += (named.empty() ? "" : ", ") + store;
            text += (text.empty() ? "" : "\n") + localized(reason) + " (" + named + ")";
        }
        return text;
    }

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> reasons_;  // reason, its stores
};

const char* const heldInTheScan = "The browser was running during the scan. Scan again to read it.";
const char* const leftOut = "Not every trace is listed; after a clean, scan again for those left out.";

}  // namespace

std::string failureText(const std::vector<CleanFailure>& failures, const Localizer& localized) {
    ReasonLines lines;
    for (const auto& failure : failures) lines.add(failure.store, problemText(failure.problem));
    return lines.text(localized);
}

std::string notice(const CategoryInfo& browser, const Localizer& localized) {
    // Only a browser with a lock to judge is known to run or not; one runs on all its profiles. The
    // kinds share their profiles' locks: each is judged once.
    std::vector<BrowserLockPtr> locks;
    for (const auto& node : browser.details)
        if (const auto* kind = TraceKind::of(node))
            for (const auto& lock : kind->locks())
                if (std::find(locks.begin(), locks.end(), lock) == locks.end()) locks.push_back(lock);
    const bool judged = !locks.empty();
    const bool running = std::any_of(locks.begin(), locks.end(), [](const BrowserLockPtr& lock) { return lock->held(); });
    ReasonLines lines;
    for (const auto& node : browser.details)
        if (const auto* kind = TraceKind::of(node))
            for (const auto& [store, problem, lock] : kind->problems()) {
                if (problem != DatabaseProblem::Locked || !judged)
                    lines.add(store, problemText(problem));
                else if (!running)
                    lines.add(store, heldInTheScan);
            }
    for (const auto& node : browser.details)
        if (const auto* kind = TraceKind::of(node); kind && kind->unlisted() > 0)
            lines.add(localized(node->title) + ": " + std::to_string(kind->unlisted()), leftOut);
    const std::string problems = lines.text(localized);
    if (!running) return problems;
    const std::string runningLine = localized(problemText(DatabaseProblem::Running));
    return problems.empty() ? runningLine : runningLine + "\n" + problems;
}

std::optional<std::string> kindNotice(const DetailInfoPtr& node) {
    const auto* kind = TraceKind::of(node);
    if (!kind) return std::nullopt;
    if (kind->running() || kind->heldByRunningBrowser()) return "The browser is running";
    const auto& problems = kind->problems();
    if (problems.empty()) return std::nullopt;
    // As the notice: a database its browser held in the scan is readable once the browser quit.
    const bool heldThen = !kind->locks().empty() && std::all_of(problems.begin(), problems.end(), [](const auto& problem) {
        return problem.problem == DatabaseProblem::Locked;
    });
    return heldThen ? "Running during the scan" : "Cannot be read";
}

}  // namespace sweepora::PrivacyClean
