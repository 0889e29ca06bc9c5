/*
 * Removes the ticked privacy traces in the background and words what could not be read or removed.
 * The starter takes the lists when a clean begins, has PrivacyService do the removals on a global
 * queue, then returns to the main queue to apply them, report and finish the session. The texts
 * are built from the problems and locks that each TraceKind carries, and ReasonLines gathers them
 * by reason. Locks are asked at the time of the call, so the same scan can read differently once
 * the browser has quit.
 */
#include "App/Screens/Privacy/Flow/PrivacyClean.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "App/Service/Privacy/PrivacyFolderInfo.h"
#include "App/Service/Privacy/PrivacyService.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::PrivacyClean {

namespace {

// The ticked kinds of which the scan could not read a store: the clean passes over what it could
// not list.
std::vector<DetailInfoPtr> passedOver(const std::vector<CategoryInfo>& categories) {
    // Any state but 0 counts as ticked, so a partly ticked kind is included.
    std::vector<DetailInfoPtr> kinds;
    for (const auto& category : categories)
        for (const auto& node : category.details)
            if (const auto* kind = TraceKind::of(node); kind && node->state != 0 && !kind->problems().empty())
                kinds.push_back(node);
    return kinds;
}

}  // namespace

CleanSession::Starter starter(std::function<std::vector<CategoryInfo>()> shown, Localizer localized,
                              std::function<void(const std::string& text)> notRemoved) {
    // The count and the categories handed in are ignored: shown() is asked as the clean starts, so
    // the ticks of that moment decide.
    return [shown, localized, notRemoved](int64_t, std::vector<CategoryInfo>,
                                          std::shared_ptr<CleanServiceProtocol> session) {
        auto categories = shown();
        // Taken before any removal, while the ticks and problems are still those the clean starts
        // from.
        auto passed = passedOver(categories);
        platform::DispatchQueue::global().async(
            [localized, notRemoved, categories = std::move(categories), passed = std::move(passed), session]() mutable {
                // The engine reports where it stands (1/3, 2/3); the session adds up steps.
                auto reached = std::make_shared<double>(0);
                // The last fraction sits behind a shared pointer, so copies of the callback go on
                // from the same value.
                auto removals = PrivacyService::removeTicked(categories, [session, reached](double fraction) {
                    // Reports of 1/3 and then 2/3 pass on 1/3 twice; passing the fractions
                    // themselves would already add up to 1.
                    session->percent(static_cast<float>(fraction - *reached));
                    *reached = fraction;
                });
                platform::DispatchQueue::main().async([localized, notRemoved, categories = std::move(categories),
                                                       passed = std::move(passed), session,
                                                       removals = std::move(removals)]() mutable {
                    auto tally = PrivacyService::applyRemovals(categories, removals);
                    std::string text = failureText(tally.failures, localized);
                    const std::string passedText = passedOverText(categories, passed, localized);
                    if (!passedText.empty()) text += (text.empty() ? "" : "\n") + passedText;
                    // Nothing is told when all went well. The text comes before allFinish, which
                    // is reached whether or not something failed.
                    if (notRemoved && !text.empty()) notRemoved(text);
                    session->allFinish(categories);
                });
            });
    };
}

// The session finishes with categories to which the removals were already applied, so there is
// nothing left to rebuild and the parents go unused.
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
        // insert returns the new entry's position; the old iterator may be invalid once the vector
        // has grown.
        if (found == reasons_.end()) found = reasons_.insert(reasons_.end(), {reason, {}});
        if (std::find(found->second.begin(), found->second.end(), store) == found->second.end())
            found->second.push_back(store);
    }
    // Stores A and B added under one reason give "reason (A, B)". Only the reason is localized
    // here, so callers localize store names themselves where needed.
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
    // A vector of pairs rather than a map keeps the reasons in the order in which they first came
    // up.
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
    // One held lock is enough. Without locks this is false, so an unjudged browser never counts as
    // running.
    const bool running = std::any_of(locks.begin(), locks.end(), [](const BrowserLockPtr& lock) { return lock->held(); });
    ReasonLines lines;
    for (const auto& node : browser.details)
        if (const auto* kind = TraceKind::of(node))
            for (const auto& [store, problem, lock] : kind->problems()) {
                // A locked store has three outcomes: with no lock to judge by, it gets the plain
                // problem text; with the browser closed by now, the advice to scan again; with the
                // browser still running, no line, as the running line below stands for it.
                if (problem != DatabaseProblem::Locked || !judged)
                    lines.add(store, problemText(problem));
                else if (!running)
                    lines.add(store, heldInTheScan);
            }
    // The kind's title and count take the store's place, so 12 left out of a kind reads "(title:
    // 12)" after the reason, and several kinds share that line.
    for (const auto& node : browser.details)
        if (const auto* kind = TraceKind::of(node); kind && kind->unlisted() > 0)
            lines.add(localized(node->title) + ": " + std::to_string(kind->unlisted()), leftOut);
    const std::string problems = lines.text(localized);
    if (!running) return problems;
    const std::string runningLine = localized(problemText(DatabaseProblem::Running));
    return problems.empty() ? runningLine : runningLine + "\n" + problems;
}

// Walks the categories rather than the kinds alone, because a node does not give its browser's
// title. Nodes are matched by pointer, so both lists must refer to the same objects.
std::string passedOverText(const std::vector<CategoryInfo>& categories, const std::vector<DetailInfoPtr>& kinds,
                           const Localizer& localized) {
    ReasonLines lines;
    for (const auto& category : categories)
        for (const auto& node : category.details) {
            if (std::find(kinds.begin(), kinds.end(), node) == kinds.end()) continue;
            const std::string named = category.title + ": " + localized(node->title);
            // The answers are compared by their wording: a text changed in kindNotice must be
            // changed here too, or the kind falls through to the last branch, which lists each
            // problem's own reason.
            const auto said = kindNotice(node);
            if (said == "The browser is running")
                lines.add(named, problemText(DatabaseProblem::Running));
            else if (said == "Running during the scan")
                lines.add(named, heldInTheScan);
            else if (const auto* kind = TraceKind::of(node))
                for (const auto& problem : kind->problems()) lines.add(named, problemText(problem.problem));
        }
    return lines.text(localized);
}

// A browser running now outranks whatever the scan met, and is reported even without problems. The
// texts come back unlocalized.
std::optional<std::string> kindNotice(const DetailInfoPtr& node) {
    const auto* kind = TraceKind::of(node);
    if (!kind) return std::nullopt;
    if (kind->running() || kind->heldByRunningBrowser()) return "The browser is running";
    const auto& problems = kind->problems();
    if (problems.empty()) return std::nullopt;
    // As the notice: a database its browser held in the scan is readable once the browser quit. The
    // store's own lock judges it: the downloaded files have none of their kind, their list being in a
    // database of the browser's.
    const bool judged = !kind->locks().empty();
    // Every problem has to be a lock that can be judged: two such give "Running during the scan",
    // while one of them beside an unreadable store gives "Cannot be read". An empty list would
    // pass all_of, which is why it returned earlier.
    const bool heldThen = std::all_of(problems.begin(), problems.end(), [judged](const auto& problem) {
        return problem.problem == DatabaseProblem::Locked && (judged || problem.lock);
    });
    return heldThen ? "Running during the scan" : "Cannot be read";
}

}  // namespace sweepora::PrivacyClean
