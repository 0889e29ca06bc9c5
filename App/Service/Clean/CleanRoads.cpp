#include "App/Service/Clean/CleanRoads.h"

#include <algorithm>

#include "App/Model/Modules.h"
#include "App/Service/Clean/MultipleCleanService.h"

namespace sweepora::CleanRoads {

namespace {

constexpr std::int64_t on = 1;

void dropMarked(std::vector<DetailInfoPtr>& nodes, Rebuild rebuild) {
    std::stable_sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) { return a->findex < b->findex; });
    std::erase_if(nodes, [](const DetailInfoPtr& node) { return node->removeFromCategory; });
    if (rebuild != Rebuild::renumber) return;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->findex = static_cast<std::int64_t>(i);
        nodes[i]->hashValue = static_cast<std::int64_t>(i);
    }
}

}  // namespace

void Entries::add(const DetailInfoPtr& node, DeleteInfo info) {
    if (node->state != on || node->packageOwned) return;
    (node->canModify ? inProcess : helper).push_back(std::move(info));
}

void removeCleaned(std::vector<CategoryInfo>& categories, Rebuild rebuild) {
    std::stable_sort(categories.begin(), categories.end(),
                     [](const CategoryInfo& a, const CategoryInfo& b) { return a.finder < b.finder; });
    for (auto& category : categories) {
        dropMarked(category.details, rebuild);
        for (const auto& detail : category.details) {
            if (detail->children.empty()) continue;
            dropMarked(detail->children, rebuild);
            if (rebuild != Rebuild::recomputeParents) continue;
            detail->state = Modules::calculateParentState(detail->children);
            detail->size = MultipleCleanService::getTotalSizeInChildren(detail->children);
        }
    }
}

}  // namespace sweepora::CleanRoads
