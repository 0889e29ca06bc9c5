/*
 * Turns the end of each removal road into one report for the receiver. The helper's answer, or its
 * failure, marks the entries sent to it as removed or kept, and a shared flag lets only the first
 * of them through. The argument-less finished() then counts the road on the main queue and, once
 * the expected number is in, rebuilds the categories and sends the failures before the final
 * result.
 */
#include "App/Service/Clean/HelpToolCleanManager.h"

#include <map>

#include "App/Model/AppModuleService.h"
#include "App/Service/Clean/CleanServices.h"
#include "App/Service/Clean/HelperFailure.h"
#include "App/Service/Clean/MultipleCleanService.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Trash.h"

namespace sweepora {
namespace {

// Brands whose language clean drops an application once all its language packs went.
bool dropsEmptiedLocalization() {
    const auto& company = AppModuleService::companyName();
    return company.find("quillfen") != std::string::npos || company.find("ostrelle") != std::string::npos;
}

}  // namespace

void HelpToolCleanManager::finished(bool, const Folders& folders, std::int64_t) {
    if (helperAnswered_.exchange(true)) return;
    // The size check comes first because index 4 is read right after it: with four categories or
    // fewer the rule is simply off.
    const bool localizationRule = dropsEmptiedLocalization() && categoryInfo.size() > 4 &&
                                  categoryInfo[4].title == "Localization";
    std::map<const DetailInfo*, std::size_t> removedChildren;
    for (const auto& entry : helpToolDeleteCategory) {
        auto answer = folders.find(CleanServices::requestPath(entry));
        // The last code listed for the path decides. A missing path, an empty list or any other
        // last code leaves the entry in the model.
        const bool removed = answer != folders.end() && !answer->second.empty() &&
                             answer->second.back() == static_cast<std::int64_t>(ErrorKind::success);
        entry.node->removeFromCategory = removed;
        if (!removed) {
            // A child that stays needs its parent in the list, so the detail's mark is cleared
            // too. For a detail entry this is the same node.
            entry.detail->removeFromCategory = false;
            failed(entry, answer == folders.end() || answer->second.empty()
                              ? RemovalFailures::unanswered
                              : RemovalFailures::reasonOf(answer->second.back()));
            continue;
        }
        // The helper removes the item only; its trash record is the user's to remove.
        platform::Trash::removeInfoFor(entry.node->url.path());
        // The count rises only for removed children of category 4. With three children, the third
        // success makes it 3 and marks the detail; one refusal leaves it at 2 and the detail
        // stays.
        if (localizationRule && entry.isChild() && entry.ci == 4 &&
            ++removedChildren[entry.detail.get()] == entry.detail->children.size())
            entry.detail->removeFromCategory = true;
    }
    finished();
}

void HelpToolCleanManager::installFail(const std::string& error, std::int64_t) {
    if (helperAnswered_.exchange(true)) return;
    helperRoadFailed(HelperFailure::reason(error));
}

void HelpToolCleanManager::helperRoadFailed(const std::string& reason) {
    for (const auto& entry : helpToolDeleteCategory) {
        entry.node->removeFromCategory = false;
        failed(entry, reason);
    }
    finished();
}

void HelpToolCleanManager::failed(const DeleteInfo& entry, const std::string& reason) { failed(*entry.node, reason); }

void HelpToolCleanManager::failed(const DetailInfo& node, const std::string& reason) {
    std::lock_guard lock(failuresMutex_);
    failures_.push_back({node.title, node.url.path(), reason});
}

void HelpToolCleanManager::processed(const std::string&, std::int64_t, std::int64_t) {}

void HelpToolCleanManager::finished() {
    platform::DispatchQueue::main().async([self = shared_from_this()] {
        // Incremented on the main queue only, so it needs no lock. With two roads the first finish
        // makes it 1 and returns, and the second makes it 2 and goes on.
        ++self->finshDoneCount;
        if (self->doubleCleanMode && self->finshDoneCount != 2) return;
        if (self->isMultipleClean)
            MultipleCleanService::removeCategory(*self);
        else
            CleanServices::removeCategory(*self);
        std::vector<RemovalFailure> failures;
        {
            // Copied under the lock and reported after it is released, so a receiver never runs
            // while the mutex is held.
            std::lock_guard lock(self->failuresMutex_);
            failures = self->failures_;
        }
        if (!failures.empty()) self->notRemoved(failures);
        self->allFinish(self->categoryInfo);
    });
}

void HelpToolCleanManager::allFinish(const std::vector<CategoryInfo>& finishCategory) {
    cleanService->allFinish(finishCategory);
}

void HelpToolCleanManager::progress(std::int64_t size, const std::string& path) {
    cleanService->progress(size, path);
}

void HelpToolCleanManager::percent(float percent) {
    cleanService->percent(doubleCleanMode ? percent / 2.0f : percent);
}

void HelpToolCleanManager::allowHelper(HelperItems items, std::function<void(bool allowed)> answer) {
    cleanService->allowHelper(items, std::move(answer));
}

void HelpToolCleanManager::notRemoved(const std::vector<RemovalFailure>& failures) {
    cleanService->notRemoved(failures);
}

}  // namespace sweepora
