/*
 * Applies selection changes to a category's result tree and derives a parent's state from its
 * nodes, leaving the tri-state rules to the tristate templates. The window overloads only unwrap
 * the window's feature and pass its category list to the vector overload, which checks the
 * positions and starts the update.
 */
#include "App/Model/Modules.h"
#include "App/Model/TriState.h"

namespace sweepora {
namespace {

// These member pointers tell the templates where a node keeps its state and its children.
constexpr tristate::Fields<DetailInfo> detailFields{&DetailInfo::state, &DetailInfo::children};

}  // namespace

int64_t Modules::calculateParentState(const std::vector<DetailInfoPtr>& files) {
    return tristate::parentState(files, detailFields);
}

void Modules::updateState(int64_t state, std::vector<CategoryInfo>& category, int64_t categoryIndex,
                          std::optional<int64_t> fileIndex, std::optional<int64_t> childrenIndex) {
    if (categoryIndex < 0 || static_cast<std::size_t>(categoryIndex) >= category.size()) return;
    CategoryInfo& target = category[categoryIndex];
    // Positions are checked before the first write, so a bad index cannot leave the tree half
    // updated.
    if (!tristate::validPositions(target.details, detailFields, fileIndex, childrenIndex)) return;
    tristate::update(state, target.state, target.details, detailFields, fileIndex, childrenIndex);
}

void Modules::updateState(int64_t state, CleanWindowControllerProtocol& category, int64_t categoryIndex,
                          std::optional<int64_t> fileIndex, std::optional<int64_t> childrenIndex) {
    // Bound by reference, so the change reaches the window's own list.
    if (auto& feature = category.featureInfo()) updateState(state, feature->categoryInfo, categoryIndex, fileIndex, childrenIndex);
}

void Modules::updateState(int64_t state, ToolKitWindowProtocol& category, int64_t categoryIndex,
                          std::optional<int64_t> fileIndex, std::optional<int64_t> childrenIndex) {
    if (auto& feature = category.featureInfo()) updateState(state, feature->categoryInfo, categoryIndex, fileIndex, childrenIndex);
}

}  // namespace sweepora
