/*
 * Checks the plain records of the model: their defaults, what makes two of them equal, and what a
 * copy shares with its original. Nodes are held by shared pointer and compared by findex, so sets
 * and copies of features depend on that number and on who else holds the node.
 */
#include <gtest/gtest.h>

#include "App/Model/ChildrenInfos.h"
#include "App/Model/DetailInfo.h"
#include "App/Model/FeatureInfo.h"
#include "App/Model/Folder.h"
#include "App/Model/ScanState.h"

namespace sweepora {
namespace {

// Leaves hashValue unset, so make takes it from findex, as the defaults test shows with 7.
DetailInfoPtr node(int64_t findex, std::string title = "item", int64_t size = 0) {
    return DetailInfo::make({.findex = findex, .title = std::move(title), .size = size});
}

TEST(DetailInfo, RequiredFieldsAloneGiveTheDefaults) {
    const auto made = DetailInfo::make({.state = 1, .findex = 7, .title = "a", .size = 5, .description = "d", .childrenInfos = {}});
    EXPECT_TRUE(made->icon.isEmpty());
    EXPECT_FALSE(made->image.has_value());
    EXPECT_EQ(made->color, TextColor::white());
    EXPECT_EQ(made->kind, DetailKind::Folder);
    EXPECT_EQ(made->date, distantPast());
    EXPECT_TRUE(made->url.isFileURL());
    EXPECT_EQ(made->url.path(), "");
    EXPECT_FALSE(made->isHidden);
    EXPECT_TRUE(made->canModify);
    EXPECT_TRUE(made->children.empty());
    EXPECT_FALSE(made->id.has_value());
    EXPECT_FALSE(made->id2.has_value());
    EXPECT_EQ(made->hashValue, 7);
    EXPECT_FALSE(made->removeFromCategory);
}

TEST(DetailInfo, NodesWithOneFindexAreOneNodeInASet) {
    // Three pointers but two findex values, 3 and 4, so the set keeps two nodes; the differing
    // titles and sizes do not count.
    DetailInfoSet set{node(3, "a", 1), node(3, "b", 2), node(4)};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(*node(3, "x"), *node(3, "y"));
    EXPECT_FALSE(*node(3) == *node(4));
}

TEST(DetailInfo, RenumberedNodesHashWithTheirEquals) {
    // The scanners renumber `findex` and leave `hashValue`: an equal node must still be found.
    auto renumbered = node(10);
    renumbered->findex = 0;
    const auto fresh = node(0);
    // The premise of the test: 10 against 0. Were the two values equal, a hash built on hashValue
    // would pass the next check as well.
    ASSERT_NE(renumbered->hashValue, fresh->hashValue);
    EXPECT_EQ(DetailInfo::Hash{}(renumbered), DetailInfo::Hash{}(fresh));

    DetailInfoSet set{renumbered};
    EXPECT_EQ(set.count(fresh), 1u);

    auto both = node(5);
    // Here both numbers move together to 42, and the node must again be found by a fresh one with
    // that findex.
    both->findex = both->hashValue = 42;
    DetailInfoSet second{both};
    EXPECT_EQ(second.count(node(42)), 1u);
}

TEST(ChildrenInfos, HashByFirstNumberEqualityByAll) {
    const ChildrenInfos a(1, 2, 300, 4);
    const ChildrenInfos b(1, 2, 999, 4);
    // The two differ only in the third number, 300 against 999. They share a hash because the
    // first number is 1 in both, and equality has to tell them apart within the bucket.
    EXPECT_EQ(std::hash<ChildrenInfos>{}(a), std::hash<ChildrenInfos>{}(b));
    EXPECT_FALSE(a == b);
    EXPECT_EQ(ChildrenInfos(), ChildrenInfos(0, 0, 0, 0));
}

TEST(ScanState, ConvertsOnlyItsThreeValues) {
    EXPECT_EQ(scanStateFromRawValue(0), ScanState::start);
    EXPECT_EQ(scanStateFromRawValue(1), ScanState::end);
    EXPECT_EQ(scanStateFromRawValue(2), ScanState::suspend);
    // Numbers on either side of 0 to 2 give nullopt instead of an enum value outside the three.
    EXPECT_EQ(scanStateFromRawValue(3), std::nullopt);
    EXPECT_EQ(scanStateFromRawValue(-1), std::nullopt);
    EXPECT_EQ(rawValue(ScanState::suspend), 2);
}

TEST(Folder, UrlAloneGivesZeroFigures) {
    const Folder folder(platform::URL::fileURLWithPath("/tmp"));
    EXPECT_EQ(folder.folderSize + folder.folderNumber + folder.fileSize + folder.fileNumber, 0);
}

TEST(FeatureInfo, ACopyHasItsOwnCategoriesAndSharesTheNodes) {
    FeatureInfo original;
    original.categoryInfo.push_back(CategoryInfo{.state = 0, .finder = 0, .details = {node(0)}});
    FeatureInfo copy = original;

    // This write goes through the shared pointer, so the original sees state 1 too. The next two
    // lines change the copy's own category and list, which leaves the original at state 0 with one
    // node.
    copy.categoryInfo[0].details[0]->state = 1;
    copy.categoryInfo[0].state = 1;
    copy.categoryInfo[0].details.push_back(node(1));

    EXPECT_EQ(original.categoryInfo[0].details[0]->state, 1);
    EXPECT_EQ(original.categoryInfo[0].state, 0);
    EXPECT_EQ(original.categoryInfo[0].details.size(), 1u);
    EXPECT_FALSE(original.categoryInfo[0].realImage.has_value());
}

}  // namespace
}  // namespace sweepora
