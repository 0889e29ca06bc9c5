#include "App/Screens/Privacy/Flow/PrivacyClean.h"

#include <memory>

#include "App/Service/Privacy/PrivacyService.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::PrivacyClean {

CleanSession::Starter starter(std::function<void(const std::vector<CleanFailure>&)> failed) {
    return [failed](int64_t, std::vector<CategoryInfo> categories, std::shared_ptr<CleanServiceProtocol> session) {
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
    std::string text;
    std::size_t start = 0;
    while (start < description.size()) {
        std::size_t end = description.find('\n', start);
        if (end == std::string::npos) end = description.size();
        std::string line = description.substr(start, end - start);
        if (auto colon = line.find(": "); colon != std::string::npos)
            line = line.substr(0, colon + 2) + localized(line.substr(colon + 2));
        text += (text.empty() ? "" : "\n") + line;
        start = end + 1;
    }
    return text;
}

}  // namespace sweepora::PrivacyClean
