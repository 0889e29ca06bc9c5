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

std::string failureText(const std::vector<CleanFailure>& failures, const Localizer& localized) {
    std::string lines;
    for (const auto& failure : failures)
        lines += (lines.empty() ? "" : "\n") + failure.store + ": " + problemText(failure.problem);
    return problemLines(lines, localized);
}

std::string problemLines(const std::string& description, const Localizer& localized) {
    // A running browser holds every database it has: one line for each reason, naming its stores
    // after it, so the reason starts the line in every language.
    std::vector<std::pair<std::string, std::string>> reasons;  // reason, its stores
    std::vector<std::string> others;                           // lines of no "store: reason" form
    std::size_t start = 0;
    while (start < description.size()) {
        std::size_t end = description.find('\n', start);
        if (end == std::string::npos) end = description.size();
        const std::string line = description.substr(start, end - start);
        start = end + 1;
        const auto colon = line.find(": ");
        if (colon == std::string::npos) {
            others.push_back(line);
            continue;
        }
        const std::string store = line.substr(0, colon), reason = line.substr(colon + 2);
        auto found = std::find_if(reasons.begin(), reasons.end(), [&](const auto& known) { return known.first == reason; });
        if (found == reasons.end())
            reasons.emplace_back(reason, store);
        else
            found->second += ", " + store;
    }
    std::string text;
    for (const auto& [reason, stores] : reasons) text += (text.empty() ? "" : "\n") + localized(reason) + " (" + stores + ")";
    for (const auto& line : others) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace sweepora::PrivacyClean
