/*
 * Narrows a list of nodes to those whose title passes the keyword, then orders the rest by a key
 * and a direction given as texts. The caller's list stays as it was: the result is a new vector
 * holding the same pointers.
 */
#include "App/Screens/Lists/ListFilter.h"

#include <algorithm>

#include "Platform/Foundation/Utf8.h"

namespace sweepora::ListFilter {

bool matches(const std::string& title, const std::string& keyword) {
    return platform::utf8::containsIgnoringCase(title, keyword);
}

std::vector<DetailInfoPtr> shown(const std::vector<DetailInfoPtr>& nodes, const std::string& keyword,
                                 const std::string& direction, const std::string& by) {
    std::vector<DetailInfoPtr> kept;
    for (const auto& node : nodes)
        if (matches(node->title, keyword)) kept.push_back(node);
    const bool up = ascending(direction);
    auto order = [&](auto key) {
        std::stable_sort(kept.begin(), kept.end(), [&](const DetailInfoPtr& a, const DetailInfoPtr& b) {
            // Descending swaps the operands instead of negating the result, so equal keys compare
            // false both ways and keep their incoming order.
            return up ? key(*a) < key(*b) : key(*b) < key(*a);
        });
    };
    if (by == "name") order([](const DetailInfo& node) { return node.title; });
    if (by == "size") order([](const DetailInfo& node) { return node.size; });
    if (by == "date") order([](const DetailInfo& node) { return node.date; });
    // The direction plays no part here; both groups keep their order.
    if (by == "selection")
        std::stable_partition(kept.begin(), kept.end(), [](const DetailInfoPtr& node) { return node->state == 1; });
    return kept;
}

}  // namespace sweepora::ListFilter
