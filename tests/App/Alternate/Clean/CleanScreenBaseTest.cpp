/*
 * Checks what the clean scan screens decide without a scan running: the select-all box, the ticks
 * of a duplicate group, a press with no module, and the settings each screen gives its scan flow.
 * The first two tests build a screen directly from made-up categories, and the last two open a
 * real one through the fixture's clean page. Boxes, categories and items share one coding of
 * states: 1 is on, 0 is off and -1 is mixed.
 */
#include <gtest/gtest.h>

#include "App/Alternate/Clean/VelmoraCleanConcisionScanViewController.h"
#include "App/Alternate/Clean/VelmoraCleanScanViewController.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Service/Scan/Service.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "tests/App/Alternate/Clean/CleanScreensFixture.h"
#include "tests/App/Screens/Lists/ListTable.h"

namespace sweepora {
namespace {

using CleanScreenBaseTest = test::CleanScreensFixture;

// Returns a shared item, so a group put in two categories stays one object and a tick made through
// either shows in both. The size is a fixed 10, which no test here reads.
DetailInfoPtr file(int64_t findex, int64_t state, std::vector<DetailInfoPtr> children = {}) {
    return DetailInfo::make({.state = state, .findex = findex, .size = 10, .children = std::move(children)});
}

CategoryInfo category(int64_t finder, int64_t state, std::vector<DetailInfoPtr> details = {}) {
    CategoryInfo made;
    made.finder = finder;
    made.state = state;
    made.title = "Category " + std::to_string(finder);
    made.details = std::move(details);
    return made;
}

// A screen of its own, holding a feature with the given categories.
std::shared_ptr<VelmoraCleanScanViewController> screenWith(std::vector<CategoryInfo> categories) {
    auto screen = std::make_shared<VelmoraCleanScanViewController>();
    FeatureInfo feature;
    feature.finder = 7;
    feature.categoryInfo = std::move(categories);
    screen->featureInfo() = feature;
    // The screen is its own window delegate, as it is when the clean page opens it.
    screen->setWindowDelegate(screen);
    return screen;
}

TEST_F(CleanScreenBaseTest, TheLeftSelectAllBoxFollowsTheCategories) {
    // Each case gives the category states, the expected box and the expected label. Only a box
    // that is fully on offers Deselect All: {1, 0} is mixed, so it gives -1 and still reads Select
    // All, and an empty list counts as off.
    const std::vector<std::tuple<std::vector<int64_t>, int, std::string>> cases{{{1, 1}, 1, "Deselect All"},
                                                                                {{1, 0}, -1, "Select All"},
                                                                                {{0, 0}, 0, "Select All"},
                                                                                {{1, -1, 1}, -1, "Select All"},
                                                                                {{}, 0, "Select All"}};
    for (const auto& [states, box, label] : cases) {
        std::vector<CategoryInfo> categories;
        // The number is the count before the push, so the categories are numbered 0, 1, 2 in
        // order.
        for (const auto state : states) categories.push_back(category(static_cast<int64_t>(categories.size()), state));
        const auto screen = screenWith(categories);
        auto check = CheckBtn::box({0, 0, 18, 18});
        auto text = platform::TextField::label("");
        screen->updateLaftSelectAll(*check, *text);
        EXPECT_EQ(check->state(), box) << states.size();
        EXPECT_EQ(text->stringValue(), label) << states.size();
    }
}

// A group row's box of the duplicate screen: mixed counts as on, and the group's copies follow in
// the "All" category; without the list's data source nothing changes.
TEST_F(CleanScreenBaseTest, AGroupsBoxTicksEveryCopyOfTheGroupInAll) {
    // The group starts mixed, its first copy on and its second off, and is listed both in All (0)
    // and in category 1.
    const auto group = file(0, -1, {file(0, 1), file(1, 0)});
    const auto other = file(1, 0, {file(0, 0), file(1, 0)});
    const auto screen = screenWith({category(0, -1, {group, other}), category(1, -1, {group})});
    // The list holds category 1 alone, so its row 0 is the group, while All in the screen's
    // feature holds the other group too.
    auto list = std::make_shared<DetailCategoryDD>(std::vector<CategoryInfo>{category(1, -1, {group})}, "cell",
                                                   std::weak_ptr<DetailCategoryDDProtocol>{});
    const auto table = test::shownIn(list);
    const auto cell = std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, 0, true));
    ASSERT_TRUE(cell);
    const auto box = cell->stateBtn.lock();
    ASSERT_TRUE(box);

    int64_t current = -1;
    box->setState(-1);
    screen->duplicateLeftCategoryClickState(*table, *box, current, 1, nullptr);
    // The second copy is the telling one: it starts off, so a tick would turn it to 1, whereas the
    // first is on already.
    EXPECT_EQ(group->children[1]->state, 0) << "no data source: nothing changes";
    screen->duplicateLeftCategoryClickState(*table, *box, current, 0, list.get());
    EXPECT_EQ(box->state(), 1);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(group->state, 1);
    EXPECT_EQ(group->children[0]->state, 1);
    EXPECT_EQ(group->children[1]->state, 1);
    EXPECT_EQ(other->state, 0) << "only the group of the clicked row";
}

// Without a module a press starts nothing: the screen keeps its idle look.
TEST_F(CleanScreenBaseTest, AScanWithoutAModuleKeepsTheIdleLook) {
    const auto screen = openFeature(5);
    ASSERT_TRUE(screen);
    screen->modelInfo() = nullptr;
    screen->scanAction();
    // Runs whatever the press may have queued, so that the checks below would see a late effect
    // too.
    drainMain();
    EXPECT_EQ(screen->flow().look(), ScanFlow::Look::ready);
    // No entry at all is expected, so one left by an earlier scan of feature 5 would fail this as
    // well.
    EXPECT_FALSE(Service::ScanStatus::value(5).has_value());
    EXPECT_FALSE(screen->ring().turning());
    EXPECT_EQ(screen->scanBtn.lock()->attributedTitle().string(), "Scan");
}

// What the two scan screens set apart: the path line's length and whether a scan asks first.
TEST_F(CleanScreenBaseTest, EachScanScreensPathLengthAndAccessCheck) {
    const auto junk = std::dynamic_pointer_cast<VelmoraCleanScanViewController>(openFeature(2));
    const auto total = std::dynamic_pointer_cast<VelmoraCleanConcisionScanViewController>(openFeature(3));
    // A null here means either that the button opened no scan screen or that it opened the other
    // kind.
    ASSERT_TRUE(junk && total);
    const auto junkParameters = junk->flowParameters(), totalParameters = total->flowParameters();
    // A longer path is cut and gets three dots: with a limit of 30, a path of 31 characters shows
    // its first 30 and "...".
    EXPECT_EQ(junkParameters.pathUnits, 40u);
    EXPECT_EQ(totalParameters.pathUnits, 30u);
    for (const int finder : {1, 2, 4}) EXPECT_TRUE(junkParameters.probes(finder)) << finder;
    EXPECT_FALSE(junkParameters.probes(0)) << "system junk is not probed";
    // Together with the checks above, features 0 to 7 are each asked about once.
    for (const int finder : {3, 5, 6, 7}) EXPECT_FALSE(totalParameters.probes(finder)) << finder;
}

}  // namespace
}  // namespace sweepora
