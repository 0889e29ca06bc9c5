#include "App/Screens/Clean/Flow/CleanSelection.h"

#include <gtest/gtest.h>

#include "tests/App/Screens/Clean/Flow/FlowTestSupport.h"

namespace sweepora {
namespace {

using namespace flowtest;

class CleanSelectionTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeWindow> window = windowWith(0, 2);
    std::vector<CategoryInfo>& categories() { return window->feature->categoryInfo; }
};

TEST_F(CleanSelectionTest, AMixedCategoryBoxActsAsOnForEveryLeaf) {
    categories()[1].details = {node(0, 10, 0, {node(0, 4, 0), node(1, 6, 1)}), node(1, 5, 1)};
    categories()[1].state = -1;
    CleanSelection::tickCategory(*window, 1, CleanSelection::normalised(-1));
    EXPECT_EQ(categories()[1].state, 1);
    for (const auto& item : categories()[1].details) {
        EXPECT_EQ(item->state, 1);
        for (const auto& child : item->children) EXPECT_EQ(child->state, 1);
    }
    EXPECT_EQ(CleanSelection::normalised(0), 0);
}

TEST_F(CleanSelectionTest, RowsAreAddressedByFindexAndParentsFollowTheirChildren) {
    const auto file = node(0, 10, 1, {node(0, 4, 1), node(1, 3, 1), node(2, 3, 1)});
    const auto single = node(1, 5, 1);
    categories()[0].details = {file, single};
    categories()[0].state = 1;
    CleanSelection::tickRow(*window, 0, *file->children[1], file.get(), 0);
    EXPECT_EQ(file->state, -1);
    EXPECT_EQ(categories()[0].state, -1);
    CleanSelection::tickRow(*window, 0, *file->children[1], file.get(), 1);
    EXPECT_EQ(file->state, 1);
    EXPECT_EQ(categories()[0].state, 1);
    CleanSelection::tickRow(*window, 0, *single, nullptr, 0);
    EXPECT_EQ(single->state, 0);
    EXPECT_EQ(categories()[0].state, -1);
    // A row whose position is past the end after the list shrank changes nothing.
    const auto stale = node(7, 1, 0);
    CleanSelection::tickRow(*window, 0, *stale, nullptr, 1);
    CleanSelection::tickRow(*window, 5, *single, nullptr, 1);
    EXPECT_EQ(single->state, 0);
    // The right select-all reaches hidden items too.
    CleanSelection::tickAllItems(*window, 0, 1);
    EXPECT_EQ(single->state, 1);
    EXPECT_EQ(categories()[0].state, 1);
}

TEST_F(CleanSelectionTest, DuplicateGroupsAreOneInEveryCategory) {
    const auto group = node(0, 20, 0, {node(0, 10, 0), node(1, 10, 0)});
    const auto other = node(1, 8, 0, {node(0, 4, 0), node(1, 4, 0)});
    categories()[0].details = {group, other};  // "All"
    categories()[1].details = {other};         // a kind category listing the same group
    CleanSelection::tickGroupRow(*window, 0, *other->children[0], other.get(), 1);
    CleanSelection::recomputeCategoryStates(*window);
    EXPECT_EQ(other->state, -1);
    EXPECT_EQ(categories()[0].state, -1);
    EXPECT_EQ(categories()[1].state, -1);
    CleanSelection::tickGroups(*window, 0, categories()[1].details, 1);
    CleanSelection::recomputeCategoryStates(*window);
    EXPECT_EQ(categories()[1].state, 1);
    EXPECT_EQ(group->state, 0);
}

TEST_F(CleanSelectionTest, SelectedSizesByScreen) {
    categories()[0].details = {node(0, 10, 1, {node(0, 4, 1)}), node(1, 9, -1, {node(0, 4, 1), node(1, 3, 1), node(2, 2, 0)}),
                               node(2, 50, 0)};
    EXPECT_EQ(CleanSelection::selectedSize(categories()), 10 + 7);
    // A large file listed by size and by age (same findex) counts once; a mixed item counts whole.
    const auto big = node(0, 200, 1);
    categories()[0].details = {big, node(1, 30, -1)};
    categories()[1].details = {big};
    EXPECT_EQ(CleanSelection::largeAndOldSelectedSize(categories()), 230);
    EXPECT_EQ(CleanSelection::totalSizeAndCount(categories()), (std::pair<int64_t, int64_t>{430, 3}));
    auto after = categories();
    after[0].details = {after[0].details[1]};
    after[1].details = {};
    EXPECT_EQ(CleanSelection::largeAndOldCleaned(categories(), after), (std::pair<int64_t, int64_t>{200, 1}));
}

// What a scan found: the categories' sizes, an item listed in two of them (a group in "All" and in
// its kind's category, a file in a size and an age band) once.
TEST_F(CleanSelectionTest, TheFoundBytesCountASharedItemOnce) {
    const auto shared = node(0, 200, 1);
    categories()[0].details = {shared, node(1, 30, 1)};
    categories()[0].size = 230;
    categories()[1].details = {shared};
    categories()[1].size = 200;
    EXPECT_EQ(CleanSelection::foundSize(categories()), 230);
    categories()[1].details = {node(0, 200, 1)};  // a node of its own: counted in both
    EXPECT_EQ(CleanSelection::foundSize(categories()), 430);
}

// What stays after a clean keeps its size unless its removal showed: a category never claims on or
// off while its items are mixed.
TEST_F(CleanSelectionTest, AfterACleanOnlyConfirmedRemovalsLoseTheirSize) {
    const auto emptied = node(0, 30, 1, {node(0, 10, 1), node(1, 20, 1)});
    const auto failed = node(1, 40, 1);                          // the clean could not remove it
    const auto partly = node(2, 150, 1, {node(0, 100, 1), node(1, 50, 0)});
    // A folder that holds more than its listed children, none of which the clean could remove.
    const auto keptFolder = node(3, 1'000'000, 1, {node(0, 400'000, 1)});
    categories()[0].type = CategoryKind::Localization;
    categories()[0].details = {emptied, failed, partly, keptFolder};
    categories()[1].details = {node(0, 5, 1), node(1, 6, 0)};
    categories()[1].state = 1;
    const auto parents = CleanSelection::parentsOf(categories());
    emptied->children.clear();           // both children were removed
    partly->children.erase(partly->children.begin());  // the ticked child was removed
    const auto rebuilt = CleanSelection::afterClean(categories(), parents);
    EXPECT_EQ(emptied->size, 0);
    EXPECT_EQ(emptied->state, 0);
    EXPECT_EQ(failed->size, 40);
    EXPECT_EQ(failed->state, 1);
    EXPECT_EQ(partly->size, 50);
    EXPECT_EQ(partly->state, 0);
    EXPECT_EQ(keptFolder->size, 1'000'000) << "nothing of it went: it is not counted as cleaned";
    EXPECT_EQ(keptFolder->state, 1);
    EXPECT_EQ(rebuilt[0].size, 1'000'090);
    EXPECT_EQ(rebuilt[0].state, -1);
    EXPECT_EQ(rebuilt[0].details.size(), 4u);
    EXPECT_EQ(rebuilt[1].state, -1);  // on and off items: mixed, not the state it came with
    EXPECT_EQ(rebuilt[1].size, 11);
    EXPECT_EQ(CleanSelection::afterClean({CategoryInfo{}}, {})[0].state, 0);
}

}  // namespace
}  // namespace sweepora
