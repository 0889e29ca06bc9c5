#include "App/Service/Clean/CleanServices.h"

#include <algorithm>

#include "App/Service/Clean/XPCUtil.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Trash.h"

namespace sweepora {
namespace {

constexpr std::int64_t on = 1;

template <typename Nodes>
void sortByFindex(Nodes& nodes) {
    std::stable_sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) { return a->findex < b->findex; });
}

// Takes out the marked nodes and numbers the others 0, 1, 2...
void dropMarkedAndRenumber(std::vector<DetailInfoPtr>& nodes) {
    sortByFindex(nodes);
    std::erase_if(nodes, [](const DetailInfoPtr& node) { return node->removeFromCategory; });
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->findex = static_cast<std::int64_t>(i);
        nodes[i]->hashValue = static_cast<std::int64_t>(i);
    }
}

}  // namespace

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

void CleanServices::cleanModule(std::int64_t featureI, std::vector<CategoryInfo> categoryInfo,
                                std::shared_ptr<CleanServiceProtocol> cleanService) {
    platform::DispatchQueue::global().async([featureI, categoryInfo = std::move(categoryInfo), cleanService] {
        auto manager = std::make_shared<HelpToolCleanManager>(cleanService, categoryInfo);
        std::vector<DeleteInfo> inProcess, helper;
        auto queue = [&](const DetailInfoPtr& node, DeleteInfo info) {
            if (node->state != on) return;
            (node->canModify ? inProcess : helper).push_back(std::move(info));
        };
        for (const auto& category : categoryInfo) {
            for (const auto& detail : category.details) {
                if (detail->children.empty()) {
                    queue(detail, entry(category.finder, detail->findex, detail));
                    continue;
                }
                for (const auto& child : detail->children)
                    queue(child, entry(category.finder, detail->findex, detail, child));
            }
        }
        startRoads(featureI, inProcess, std::move(helper), manager);
    });
}

void CleanServices::startRoads(std::int64_t featureI, const std::vector<DeleteInfo>& inProcess,
                               std::vector<DeleteInfo> helper, const std::shared_ptr<HelpToolCleanManager>& manager) {
    if (helper.empty()) return deleteDetailInfo(inProcess, manager);
    if (inProcess.empty()) return helpToolDeleteDetailInfo(featureI, std::move(helper), manager);
    manager->doubleCleanMode = true;
    deleteDetailInfo(inProcess, manager);
    helpToolDeleteDetailInfo(featureI, std::move(helper), manager);
}

void CleanServices::deleteDetailInfo(const std::vector<DeleteInfo>& deleteInfos,
                                     const std::shared_ptr<HelpToolCleanManager>& helpToolCleanManager) {
    const float share = deleteInfos.empty() ? 0.0f : 1.0f / static_cast<float>(deleteInfos.size());
    std::vector<DetailInfoPtr> failedDetails;
    for (const auto& info : deleteInfos) {
        // A node listed twice (a picture in two groups) is removed once.
        const bool removed = info.node->removeFromCategory ||
                             !platform::FileManager::removeItem(info.node->url.path());
        if (removed && !info.node->removeFromCategory) {
            info.node->removeFromCategory = true;
            platform::Trash::removeInfoFor(info.node->url.path());
            helpToolCleanManager->progress(info.node->size, info.node->url.absoluteString());
        }
        if (!removed) failedDetails.push_back(info.detail);
        if (removed || info.isChild()) helpToolCleanManager->percent(share);
    }
    // A detail that lost a child's removal stays, whatever happened to its own entry.
    for (const auto& detail : failedDetails) detail->removeFromCategory = false;
    helpToolCleanManager->finished();
}

void CleanServices::helpToolDeleteDetailInfo(std::int64_t featureI, std::vector<DeleteInfo> helpToolDelete,
                                             const std::shared_ptr<HelpToolCleanManager>& helpToolCleanManager) {
    Folders request;
    for (const auto& info : helpToolDelete) {
        info.node->removeFromCategory = true;
        std::vector<std::int64_t> value{info.ci, info.di};
        if (info.childrenI) value.push_back(*info.childrenI);
        request[requestPath(info)] = std::move(value);
    }
    helpToolCleanManager->helpToolDeleteCategory = std::move(helpToolDelete);
    XPCUtil::main()->operation(request, helpToolCleanManager, static_cast<std::int64_t>(OperationType::deleteItems),
                               featureI);
}

void CleanServices::removeCategory(HelpToolCleanManager& helpToolCleanManager) {
    auto& categories = helpToolCleanManager.categoryInfo;
    std::stable_sort(categories.begin(), categories.end(),
                     [](const CategoryInfo& a, const CategoryInfo& b) { return a.finder < b.finder; });
    for (auto& category : categories) {
        dropMarkedAndRenumber(category.details);
        for (const auto& detail : category.details)
            if (!detail->children.empty()) dropMarkedAndRenumber(detail->children);
    }
}

}  // namespace sweepora
