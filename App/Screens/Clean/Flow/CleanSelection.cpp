/*
 * Turns clicks on the result screens into writes to the window's feature, and sums sizes and
 * states over its categories. The tick functions reduce a row to a category, item and child
 * position and leave the write to Modules::updateState. The size functions only read, and differ
 * mainly in how they treat an item listed in several categories. For a clean, detached copies the
 * nodes, parentsOf records what the children weighed, and afterClean later uses that record on the
 * same nodes.
 */
#include "App/Screens/Clean/Flow/CleanSelection.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "App/Model/Modules.h"

namespace sweepora::CleanSelection {

namespace {

constexpr int on = 1;
constexpr int off = 0;
constexpr int mixed = -1;

// Null when the window has no feature or the position is out of range. The pointer leads into the
// feature's own vector, so it must not be kept across a change of the categories.
const CategoryInfo* categoryAt(CleanWindowControllerProtocol& window, int64_t finder) {
    const auto& feature = window.featureInfo();
    if (!feature || finder < 0 || static_cast<std::size_t>(finder) >= feature->categoryInfo.size()) return nullptr;
    return &feature->categoryInfo[static_cast<std::size_t>(finder)];
}

// Chooses the position pair for updateState. Child 2 of item 5 is written as (5, 2), item 5
// without children as (5, nullopt), and item 5 with children as (5, -1), where -1 takes in all the
// children.
void writeRow(CleanWindowControllerProtocol& window, int64_t finder, const DetailInfo& node, const DetailInfo* parent,
              int state) {
    if (parent) return Modules::updateState(state, window, finder, parent->findex, node.findex);
    if (node.children.empty()) return Modules::updateState(state, window, finder, node.findex, std::nullopt);
    Modules::updateState(state, window, finder, node.findex, -1);
}

int64_t childrenSize(const DetailInfo& item) {
    int64_t size = 0;
    for (const auto& child : item.children) size += child->size;
    return size;
}

}  // namespace

// Mixed (-1) becomes 1; 0 and 1 pass through unchanged.
int normalised(int boxState) { return boxState == mixed ? on : boxState; }

// Here -1 stands in both places, for all items and all their children.
void tickCategory(CleanWindowControllerProtocol& window, int64_t finder, int state) {
    Modules::updateState(state, window, finder, -1, -1);
}

void tickRow(CleanWindowControllerProtocol& window, int64_t categoryFinder, const DetailInfo& node,
             const DetailInfo* parent, int state) {
    writeRow(window, categoryFinder, node, parent, state);
}

void tickAllItems(CleanWindowControllerProtocol& window, int64_t categoryFinder, int state) {
    const auto* category = categoryAt(window, categoryFinder);
    if (!category) return;
    // Copies the pointers, not the nodes, so the loop stays valid even if a write changes the
    // category's own list.
    const auto items = category->details;  // the model may be written while we walk
    for (const auto& item : items) writeRow(window, categoryFinder, *item, nullptr, state);
}

void tickGroupRow(CleanWindowControllerProtocol& window, int64_t allFinder, const DetailInfo& node,
                  const DetailInfo* parent, int state) {
    writeRow(window, allFinder, node, parent, state);
}

// The caller picks the groups, which may be just some of the category's; each is still addressed
// by its findex, not by its place in `groups`.
void tickGroups(CleanWindowControllerProtocol& window, int64_t allFinder, const std::vector<DetailInfoPtr>& groups,
                int state) {
    for (const auto& group : groups) Modules::updateState(state, window, allFinder, group->findex, -1);
}

// A tick written through one category changes nodes that others share, so each category is
// recomputed, not just the one clicked.
void recomputeCategoryStates(CleanWindowControllerProtocol& window) {
    auto& feature = window.featureInfo();
    if (!feature) return;
    for (auto& category : feature->categoryInfo) category.state = Modules::calculateParentState(category.details);
}

std::vector<int64_t> categoryStates(const std::vector<CategoryInfo>& categories) {
    std::vector<int64_t> states;
    // A category that holds nothing has no tick to give, a utility neither: no clean acts on it.
    for (const auto& category : categories)
        if (!category.details.empty() && !isUtilityKind(category.type)) states.push_back(category.state);
    return states;
}

std::vector<int64_t> itemStates(const CategoryInfo& category) {
    std::vector<int64_t> states;
    for (const auto& item : category.details)
        if (tickable(*item)) states.push_back(item->state);
    return states;
}

// Items a tick cannot reach are left out first; otherwise one that stays off would keep the
// category from showing fully on.
int64_t tickableState(const std::vector<DetailInfoPtr>& items) {
    std::vector<DetailInfoPtr> reached;
    std::copy_if(items.begin(), items.end(), std::back_inserter(reached),
                 [](const DetailInfoPtr& item) { return tickable(*item); });
    return Modules::calculateParentState(reached);
}

// An item of 100 bytes with children of 30 (on) and 40 (off) is mixed and adds 30. Once the item
// itself is on it adds all 100, including the 30 bytes that no child accounts for.
int64_t selectedSize(const std::vector<CategoryInfo>& categories) {
    int64_t total = 0;
    for (const auto& category : categories) {
        for (const auto& item : category.details) {
            if (item->state == on) total += item->size;
            if (item->state != mixed) continue;
            for (const auto& child : item->children)
                if (child->state == on) total += child->size;
        }
    }
    return total;
}

// Keyed by findex, so this relies on a file having the same findex in each category that lists it,
// and no two files sharing one. A 50-byte file in a size and an age category is stored twice under
// one key and adds 50.
int64_t largeAndOldSelectedSize(const std::vector<CategoryInfo>& categories) {
    std::map<int64_t, int64_t> sizes;
    for (const auto& category : categories)
        for (const auto& item : category.details)
            if (item->state != off) sizes[item->findex] = item->size;
    int64_t total = 0;
    for (const auto& [findex, size] : sizes) total += size;
    return total;
}

// Works from the stored category sizes and takes repeats back off, recognising them by node
// address. With 30 and 20 in "All" (50) and the same 30 in its kind's category (30), the result is
// 50 + 30 - 30 = 50.
int64_t foundSize(const std::vector<CategoryInfo>& categories) {
    std::unordered_set<const DetailInfo*> counted;
    int64_t total = 0;
    for (const auto& category : categories) {
        total += category.size;
        for (const auto& item : category.details)
            if (!counted.insert(item.get()).second) total -= item->size;
    }
    return total;
}

// Unlike foundSize, this counts an item once for each category that lists it.
std::pair<int64_t, int64_t> totalSizeAndCount(const std::vector<CategoryInfo>& categories) {
    int64_t size = 0;
    int64_t count = 0;
    for (const auto& category : categories) {
        for (const auto& item : category.details) size += item->size;
        count += static_cast<int64_t>(category.details.size());
    }
    return {size, count};
}

// Compares by findex rather than by node address, so the two lists may hold different copies of
// the nodes. A file that left one category but is still listed in another does not count as gone.
std::pair<int64_t, int64_t> largeAndOldCleaned(const std::vector<CategoryInfo>& before,
                                               const std::vector<CategoryInfo>& after) {
    std::map<int64_t, int64_t> listed;
    for (const auto& category : before)
        for (const auto& item : category.details) listed[item->findex] = item->size;
    std::set<int64_t> left;
    for (const auto& category : after)
        for (const auto& item : category.details) left.insert(item->findex);
    std::pair<int64_t, int64_t> gone{0, 0};
    for (const auto& [findex, size] : listed) {
        if (left.contains(findex)) continue;
        gone.first += size;
        ++gone.second;
    }
    return gone;
}

// Copies node by node and remembers each copy under its original's address, which keeps the
// sharing between categories intact.
std::vector<CategoryInfo> detached(const std::vector<CategoryInfo>& categories) {
    std::unordered_map<const DetailInfo*, DetailInfoPtr> copies;
    std::function<DetailInfoPtr(const DetailInfoPtr&)> copy = [&](const DetailInfoPtr& node) {
        if (const auto found = copies.find(node.get()); found != copies.end()) return found->second;
        // This copies the child pointers only; until the loop below replaces them, the twin still
        // shares its children with the original.
        auto twin = std::make_shared<DetailInfo>(*node);
        copies.emplace(node.get(), twin);
        for (auto& child : twin->children) child = copy(child);
        return twin;
    };
    auto result = categories;
    for (auto& category : result)
        for (auto& item : category.details) item = copy(item);
    return result;
}

// The keys are node addresses, so the record only serves the same nodes, not a later copy of them.
// Items without children are left out, and afterClean reads that absence as "had none".
Parents parentsOf(const std::vector<CategoryInfo>& categories) {
    Parents parents;
    for (const auto& category : categories)
        for (const auto& item : category.details)
            if (!item->children.empty()) parents[item.get()] = childrenSize(*item);
    return parents;
}

// Expects the nodes parentsOf was taken from, already without what the clean removed. Items are
// settled first, because the category's size and state are built from theirs.
std::vector<CategoryInfo> afterClean(std::vector<CategoryInfo> categories, const Parents& hadChildren) {
    for (auto& category : categories) {
        int64_t total = 0;
        for (const auto& item : category.details) {
            const auto had = hadChildren.find(item.get());
            if (!item->children.empty()) {
                const int64_t left = childrenSize(*item);
                // An item of 100 with children of 30 and 40 recorded 70. If the 40 goes, 30 is
                // left and the size becomes 100 - (70 - 30) = 60.
                if (had != hadChildren.end()) item->size = std::max<int64_t>(0, item->size - (had->second - left));
                item->state = Modules::calculateParentState(item->children);
            } else if (had != hadChildren.end()) {
                item->size = 0;
                item->state = off;
            }
            total += item->size;
        }
        category.size = total;
        category.state = Modules::calculateParentState(category.details);
    }
    return categories;
}

}  // namespace sweepora::CleanSelection
