#include "App/Service/Clean/CleanServices.h"

#include <iterator>

#include "App/Service/Clean/CleanRoads.h"
#include "App/Service/Clean/XPCUtil.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Trash.h"
#include "Platform/System/FolderContents.h"

namespace sweepora {

DeleteInfo CleanServices::entry(std::int64_t ci, std::int64_t di, const DetailInfoPtr& detail, const DetailInfoPtr& child) {
    DeleteInfo info;
    info.ci = ci;
    info.di = di;
    if (child) info.childrenI = child->findex;
    info.node = child ? child : detail;
    info.detail = detail;
    return info;
}

std::string CleanServices::requestPath(const DeleteInfo& entry) {
    return handleURLToString(entry.node->url);
}

namespace {

constexpr std::int64_t ticked = 1;

void cleanTicked(std::int64_t featureI, std::vector<CategoryInfo> categoryInfo,
                 std::shared_ptr<CleanServiceProtocol> cleanService, bool wholeItems) {
    platform::DispatchQueue::global().async([featureI, categoryInfo = std::move(categoryInfo), cleanService, wholeItems] {
        auto manager = std::make_shared<HelpToolCleanManager>(cleanService, categoryInfo);
        CleanRoads::Entries entries;
        for (const auto& category : categoryInfo) {
            for (const auto& detail : category.details) {
                if (detail->children.empty() || (wholeItems && detail->state == ticked)) {
                    entries.add(detail, CleanServices::entry(category.finder, detail->findex, detail));
                    continue;
                }
                for (const auto& child : detail->children)
                    entries.add(child, CleanServices::entry(category.finder, detail->findex, detail, child));
            }
        }
        CleanServices::startRoads(featureI, entries.inProcess, std::move(entries.helper), manager);
    });
}

}  // namespace

void CleanServices::cleanModule(std::int64_t featureI, std::vector<CategoryInfo> categoryInfo,
                                std::shared_ptr<CleanServiceProtocol> cleanService) {
    cleanTicked(featureI, std::move(categoryInfo), std::move(cleanService), false);
}

void CleanServices::cleanWholeItems(std::int64_t featureI, std::vector<CategoryInfo> categoryInfo,
                                    std::shared_ptr<CleanServiceProtocol> cleanService) {
    cleanTicked(featureI, std::move(categoryInfo), std::move(cleanService), true);
}

void CleanServices::startRoads(std::int64_t featureI, const std::vector<DeleteInfo>& inProcess,
                               std::vector<DeleteInfo> helper, const std::shared_ptr<HelpToolCleanManager>& manager) {
    manager->doubleCleanMode = !inProcess.empty() && !helper.empty();
    // The per-item check cannot see a folder of root's inside one of the user's: what this process
    // was refused for want of rights is the helper's, in the same clean.
    auto refused = deleteDetailInfo(inProcess, manager);
    helper.insert(helper.end(), std::make_move_iterator(refused.begin()), std::make_move_iterator(refused.end()));
    if (helper.empty()) return manager->finished();
    if (!inProcess.empty()) {
        manager->doubleCleanMode = true;
        manager->finished();
    }
    const auto items = HelperItems::of(helper);
    manager->allowHelper(items, [featureI, helper = std::move(helper), manager](bool allowed) mutable {
        if (allowed) return helpToolDeleteDetailInfo(featureI, std::move(helper), manager);
        manager->helpToolDeleteCategory = std::move(helper);
        manager->helperRoadFailed(RemovalFailures::declined);
    });
}

namespace {

using Removal = platform::ScannedRemoval::Status;

// Only the item the scan found goes, reached through no link someone else could have placed.
Removal removeAsScanned(const DeleteInfo& info) {
    // A node listed twice (a picture in two groups) is removed once.
    if (info.node->removeFromCategory) return Removal::removed;
    return platform::ScannedRemoval::remove(info.node->url.path(), info.node->scanned,
                                            platform::FolderContents::sameKey(info.contentsKey));
}

}  // namespace

std::vector<DeleteInfo> CleanServices::deleteDetailInfo(const std::vector<DeleteInfo>& deleteInfos,
                                                        const std::shared_ptr<HelpToolCleanManager>& helpToolCleanManager) {
    const float share = deleteInfos.empty() ? 0.0f : 1.0f / static_cast<float>(deleteInfos.size());
    std::vector<DetailInfoPtr> failedDetails;
    std::vector<DeleteInfo> refused;
    for (const auto& info : deleteInfos) {
        const Removal status = removeAsScanned(info);
        if (status == Removal::refused) {
            refused.push_back(info);
            continue;
        }
        // An entry already gone (a file whose ticked folder went first) is removed, not a failure.
        const bool removed = status == Removal::removed || status == Removal::missing;
        if (removed && !info.node->removeFromCategory) {
            info.node->removeFromCategory = true;
            platform::Trash::removeInfoFor(info.node->url.path());
            helpToolCleanManager->progress(info.node->size, info.node->url.absoluteString());
        }
        if (!removed) {
            failedDetails.push_back(info.detail);
            helpToolCleanManager->failed(info, RemovalFailures::reasonKept(status));
        }
        if (removed || info.isChild()) helpToolCleanManager->percent(share);
    }
    // A detail that lost a child's removal stays, whatever happened to its own entry.
    for (const auto& detail : failedDetails) detail->removeFromCategory = false;
    return refused;
}

void CleanServices::helpToolDeleteDetailInfo(std::int64_t featureI, std::vector<DeleteInfo> helpToolDelete,
                                             const std::shared_ptr<HelpToolCleanManager>& helpToolCleanManager) {
    Folders request;
    for (const auto& info : helpToolDelete) {
        info.node->removeFromCategory = true;
        DeleteEntry entry{{info.ci, info.di}, std::nullopt};
        if (info.childrenI) entry.indices.push_back(*info.childrenI);
        // The helper then removes only what the scan saw, as this process would have.
        if (info.node->scanned.isRecorded() || !info.contentsKey.empty())
            entry.scanned = ScannedItem{info.node->scanned, info.contentsKey};
        request[requestPath(info)] = deleteEntryValue(entry);
    }
    helpToolCleanManager->helpToolDeleteCategory = std::move(helpToolDelete);
    XPCUtil::main()->operation(request, helpToolCleanManager, static_cast<std::int64_t>(OperationType::deleteItems),
                               featureI);
}

void CleanServices::removeCategory(HelpToolCleanManager& helpToolCleanManager) {
    CleanRoads::removeCleaned(helpToolCleanManager.categoryInfo, CleanRoads::Rebuild::renumber);
}

}  // namespace sweepora
