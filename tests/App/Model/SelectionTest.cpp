/*
 * Checks how Modules::updateState sets a selection state and folds it upwards from children to
 * item to category. Its arguments are the new state, the categories, and then the positions of
 * category, item and child. A position of -1 for item or child means all of them, and nullopt
 * means that level is not addressed. State 1 is selected, 0 is not, and -1 is mixed. Most tests
 * start from sample() and compare the level they touched with the levels around it.
 */
#include <gtest/gtest.h>

#include "App/Model/Modules.h"

namespace sweepora {
namespace {

// The state is stored as given, not folded from the children, so a caller that wants a consistent
// tree must pass the matching value.
DetailInfoPtr node(int64_t state, std::vector<DetailInfoPtr> children = {}) {
    return DetailInfo::make({.state = state, .children = std::move(children)});
}

std::vector<DetailInfoPtr> nodes(std::initializer_list<int64_t> states) {
    std::vector<DetailInfoPtr> list;
    for (int64_t state : states) list.push_back(node(state));
    return list;
}

std::vector<int64_t> states(const std::vector<DetailInfoPtr>& list) {
    std::vector<int64_t> result;
    for (const auto& item : list) result.push_back(item->state);
    return result;
}

TEST(Selection, ParentStateFoldsTheChildren) {
    struct Case {
        std::initializer_list<int64_t> children;
        int64_t parent;
    };
    // Children that agree on 0 or 1 give that value, and no children give 0. One differing or
    // mixed child gives -1 wherever it stands in the list, as in (1, -1, 1) and (-1, 1, 1).
    const Case cases[] = {{{}, 0}, {{1, 1}, 1}, {{0, 0}, 0}, {{1, 0}, -1}, {{0, -1}, -1}, {{-1}, -1}, {{1, -1, 1}, -1}, {{-1, 1, 1}, -1}};
    for (const auto& c : cases) EXPECT_EQ(Modules::calculateParentState(nodes(c.children)), c.parent);
}

// A category of three items: item 0 without children, item 1 with children (0, 0), item 2 with (1, 0).
std::vector<CategoryInfo> sample() {
    // Item 2 already carries the fold of its (1, 0), which is -1. The category's 0 is not the fold
    // of its items (0, 0, -1), which would also be -1, so a test can tell a category that was
    // recomputed from one left alone.
    CategoryInfo category{.state = 0, .details = {node(0), node(0, nodes({0, 0})), node(-1, nodes({1, 0}))}};
    return {category, CategoryInfo{.state = 1, .details = nodes({1})}};
}

TEST(Selection, WithoutAnItemOnlyTheCategoryChanges) {
    auto list = sample();
    // The category takes the 1 as given; a fold of its unchanged items would have made it -1.
    Modules::updateState(1, list, 0, std::nullopt, std::nullopt);
    EXPECT_EQ(list[0].state, 1);
    EXPECT_EQ(states(list[0].details), (std::vector<int64_t>{0, 0, -1}));
}

TEST(Selection, AllItemsWithTheirChildren) {
    auto list = sample();
    Modules::updateState(1, list, 0, -1, -1);
    EXPECT_EQ(states(list[0].details), (std::vector<int64_t>{1, 1, 1}));
    EXPECT_EQ(states(list[0].details[1]->children), (std::vector<int64_t>{1, 1}));
    EXPECT_EQ(list[0].state, 1);

    std::vector<CategoryInfo> empty{CategoryInfo{.state = 1}};
    // With no items the category gets the fold of an empty list, 0, and not the requested 1.
    Modules::updateState(1, empty, 0, -1, -1);
    EXPECT_EQ(empty[0].state, 0);
}

TEST(Selection, AllItemsLeavesTheirChildren) {
    auto list = sample();
    Modules::updateState(1, list, 0, -1, std::nullopt);
    EXPECT_EQ(states(list[0].details), (std::vector<int64_t>{1, 1, 1}));
    // The items are set directly and not folded, so item 1 is 1 while its children stay (0, 0).
    EXPECT_EQ(states(list[0].details[1]->children), (std::vector<int64_t>{0, 0}));
    EXPECT_EQ(list[0].state, 1);
}

TEST(Selection, AllItemsWithAChildPositionOnlyRecomputes) {
    auto list = sample();
    list[0].details[0]->state = 1;  // items now (1, 0, -1); the category still says 0
    // All items together with one child position names no node to set, so the 1 is written
    // nowhere. The category is still folded: (1, 0, -1) gives -1.
    Modules::updateState(1, list, 0, -1, 5);
    EXPECT_EQ(states(list[0].details), (std::vector<int64_t>{1, 0, -1}));
    EXPECT_EQ(list[0].state, -1);
}

TEST(Selection, OneChildRecomputesItsItemAndCategory) {
    auto list = sample();
    // Child 0 of item 1 becomes 1, its siblings (1, 0) fold to -1, and then the items (0, -1, -1)
    // fold the category to -1.
    Modules::updateState(1, list, 0, 1, 0);
    EXPECT_EQ(states(list[0].details[1]->children), (std::vector<int64_t>{1, 0}));
    EXPECT_EQ(list[0].details[1]->state, -1);
    EXPECT_EQ(list[0].state, -1);
    EXPECT_EQ(list[1].state, 1);  // other categories untouched
}

TEST(Selection, AllChildrenOfOneItem) {
    auto list = sample();
    Modules::updateState(1, list, 0, 2, -1);
    EXPECT_EQ(list[0].details[2]->state, 1);

    // An item without children keeps its state; the category is still recomputed.
    list[0].state = 1;
    // The items are now (0, 0, 1), so the category goes from the 1 set above to -1.
    Modules::updateState(1, list, 0, 0, -1);
    EXPECT_EQ(list[0].details[0]->state, 0);
    EXPECT_EQ(list[0].state, -1);
}

TEST(Selection, HiddenItemsCountLikeAnyOther) {
    auto list = sample();
    list[0].details = nodes({1, 1, 0});
    list[0].details[2]->isHidden = true;
    // Item 0 was 1 already. The hidden item's 0 is what makes the fold -1; leaving it out would
    // give 1.
    Modules::updateState(1, list, 0, 0, std::nullopt);
    EXPECT_EQ(list[0].state, -1);
}

TEST(Selection, PositionsOutsideTheListsChangeNothing) {
    struct Case {
        int64_t category;
        std::optional<int64_t> file, child;
    };
    // The sample has two categories, three items and two children under item 1, so 2, 3 and 2 are
    // each one past the end. Below zero only -1 has a meaning, and only for items and children.
    // Item 0 has no children, so even child 0 is outside.
    const Case cases[] = {{2, std::nullopt, std::nullopt}, {-1, std::nullopt, std::nullopt}, {0, 3, std::nullopt},
                          {0, -2, std::nullopt}, {0, 1, 2}, {0, 0, 0}, {0, 1, -3}};
    for (const auto& c : cases) {
        auto list = sample();
        Modules::updateState(1, list, c.category, c.file, c.child);
        EXPECT_EQ(list[0].state, 0);
        EXPECT_EQ(states(list[0].details), (std::vector<int64_t>{0, 0, -1}));
        EXPECT_EQ(states(list[0].details[1]->children), (std::vector<int64_t>{0, 0}));
    }
}

class Window : public CleanWindowControllerProtocol, public ToolKitWindowProtocol {
public:
    std::optional<FeatureInfo> feature;
    // Both interfaces ask the same record here; a real window implements one of them.
    std::optional<FeatureInfo>& featureInfo() override { return feature; }
    std::shared_ptr<platform::WindowController> windowController() const override { return nullptr; }
    ModuleInfoPtr& modelInfo() override { return module; }
    std::shared_ptr<platform::Responder> firstResponse() const override { return nullptr; }
    void setFirstResponse(const std::shared_ptr<platform::Responder>&) override {}
    ModuleInfoPtr module;
};

TEST(Selection, WindowFormsChangeTheWindowsOwnRecord) {
    Window window;
    window.feature = FeatureInfo{.categoryInfo = sample()};
    // Window converts to both interfaces, so the cast is needed to choose the overload.
    Modules::updateState(1, static_cast<CleanWindowControllerProtocol&>(window), 0, 1, 0);
    EXPECT_EQ(window.feature->categoryInfo[0].state, -1);
    Modules::updateState(0, static_cast<ToolKitWindowProtocol&>(window), 1, std::nullopt, std::nullopt);
    EXPECT_EQ(window.feature->categoryInfo[1].state, 0);

    Window empty;
    // Without a record there is nothing to update, and none may be created.
    Modules::updateState(1, static_cast<CleanWindowControllerProtocol&>(empty), 0, -1, -1);
    Modules::updateState(1, static_cast<ToolKitWindowProtocol&>(empty), 0, std::nullopt, std::nullopt);
    EXPECT_FALSE(empty.feature.has_value());
}

}  // namespace
}  // namespace sweepora
