/*
 * Runs two older result screens, a photo form and an email form, through the same two tests inside
 * a real clean window. Before each test the fixture writes three files, replaces the feature's
 * scan results with two categories naming those files, then builds the screen and slides to it.
 * Tests drive the screen through its boxes, pop-up, search field and action methods, and read the
 * outcome back from the shown rows, the shared category data and the disk. Because screen and test
 * look at the same category data, a tick made in the screen is at once visible to the checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "App/Screens/Clean/Detail/OlderJunkDetailViewController.h"
#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/MenuItem.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

// One form under test: the feature to open, the layout scene to build, which also names the test
// and its pictures, and whether a reload of the categories chooses the current row again.
struct Screen {
    int feature;
    std::string scene;
    bool reselectsOnReload;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Screen; without it a failure would print the parameter as raw bytes.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.scene; }

// An older result screen made from the layout registry and placed in a free tab of a clean window
// whose feature holds results for files of the fixture home.
class OlderJunkDetailTest : public test::CleanWindowFixture, public ::testing::WithParamInterface<Screen> {
protected:
    // A failed ASSERT here ends the set-up and GoogleTest then skips the test body, so the tests
    // can use the screen without checking it again.
    void SetUp() override {
        ASSERT_NE(openFeature(GetParam().feature), nullptr);
        auto& categories = link()->featureInfo()->categoryInfo;
        ASSERT_GE(categories.size(), 1u);
        // The feature may come with one category or with many; either way two remain. An added one
        // starts as a copy of the first, which is why its finder, title and items are set anew
        // below.
        categories.resize(2, categories[0]);
        categories[1].finder = 1;
        categories[1].title = "Second";
        cachePath = write(0, "big.cache", 9000);
        logPath = write(0, "old.LOG", 1000);
        keptPath = write(1, "keep.db", 2000);
        fill(categories[0], {{cachePath, 9000}, {logPath, 1000}});
        fill(categories[1], {{keptPath, 2000}});

        screen = platform::Storyboard("proCleanModel").instantiateAs<OlderJunkDetailViewController>(GetParam().scene);
        ASSERT_NE(screen, nullptr);
        platform::TabViewItem item;
        item.viewController = screen;
        // The tab at 2 is taken out before the new one goes in, so the later tabs keep their
        // indexes; the scan page must still be at 4 when Back is tested.
        pages()->removeTabViewItem(2);
        pages()->insertTabViewItem(item, 2);
        pages()->transition(pages()->selectedTabViewItemIndex(), 2, 0);
        // The slide and the loading of the lists end in the event loop, so both are awaited: the
        // selected index alone would not prove that the item list is ready.
        ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 2 && screen->detailOutlineDD; }));
    }
    // Replaces a category's items with fully ticked ones and keeps its size equal to their sum:
    // 9000 and 1000 give 10000. Each findex is the count before the item is added, so it equals
    // the item's position.
    static void fill(CategoryInfo& category, const std::vector<std::pair<std::string, int64_t>>& files) {
        category.details.clear();
        category.size = 0;
        for (const auto& [path, size] : files) {
            category.details.push_back(DetailInfo::make({.state = 1,
                                                         .findex = static_cast<int64_t>(category.details.size()),
                                                         .title = fs::path(path).filename().string(),
                                                         .size = size,
                                                         .kind = DetailKind::File,
                                                         .url = platform::URL::fileURLWithPath(path)}));
            category.size += size;
        }
        // A category's state sums up its items: 1 when all are ticked, 0 when none is, -1 when
        // mixed. Every item above was made ticked.
        category.state = 1;
    }
    // Reads the titles from the outline's rows and not from the data, so the result reflects the
    // sort and the search in force.
    std::vector<std::string> shownTitles() const {
        std::vector<std::string> titles;
        const auto outline = screen->detailOutlineView.lock();
        for (int row = 0; row < outline->numberOfRows(); ++row)
            titles.push_back(static_cast<DetailInfo*>(outline->itemAtRow(row).get())->title);
        return titles;
    }
    // Gives null when the row's cell is of another type or its box is gone, so callers assert
    // before clicking.
    std::shared_ptr<CheckBtn> rowBox(int row) const {
        auto cell = std::dynamic_pointer_cast<DetailDetailCellView>(screen->detailOutlineView.lock()->viewAt(0, row, true));
        return cell ? cell->checkBtn.lock() : nullptr;
    }
    std::vector<CategoryInfo>& categories() { return link()->featureInfo()->categoryInfo; }
    std::string shotName(const std::string& state) const { return GetParam().scene + "-" + state; }

    std::shared_ptr<OlderJunkDetailViewController> screen;
    std::string cachePath, logPath, keptPath;
};

// The steps build on each other: old.LOG, unticked first, stays off to the end and is what makes
// the later mixed states come out.
TEST_P(OlderJunkDetailTest, ListsTicksSearchAndSort) {
    // The fixed look: texts as they stand, no size text and no bar before a clean.
    EXPECT_EQ(screen->backBtn.lock()->attributedTitle().string(), "< Back");
    EXPECT_EQ(screen->cleanBtn.lock()->attributedTitle().string(), "Clean");
    // Clean's cell takes the system's purple, in the look in force, over its fixed purple plate.
    EXPECT_EQ(screen->cleanBtn.lock()->layer()->backgroundColor(), platform::Color::rgba(116 / 255.0, 24 / 255.0, 116 / 255.0));
    EXPECT_EQ(screen->cleanBtn.lock()->cell()->backgroundColor, platform::Color::systemPurpleColor());
    EXPECT_TRUE(screen->cleanSizeTextField.lock()->isHidden());
    EXPECT_TRUE(screen->cleanProgressIndicator.lock()->isHidden());
    EXPECT_EQ(screen->categoryTableView.lock()->numberOfRows(), 2);
    EXPECT_EQ(screen->categoryTableView.lock()->selectedRow(), 0);
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"big.cache", "old.LOG"}));
    EXPECT_EQ(screen->leftCategoryBtn.lock()->state(), 1);

    // An item unticked: its category and the left box turn mixed; no size text while ticking.
    auto box = rowBox(1);
    ASSERT_NE(box, nullptr);
    box->performClick();
    drainMain();
    EXPECT_EQ(categories()[0].details[1]->state, 0);
    EXPECT_EQ(categories()[0].state, -1);
    EXPECT_EQ(screen->leftCategoryBtn.lock()->state(), -1);
    EXPECT_EQ(screen->rightDetailBtn.lock()->state(), -1);
    EXPECT_TRUE(screen->cleanSizeTextField.lock()->isHidden());
    shoot(shotName("Mixed"));

    // Sort by size, then descending.
    const auto sort = screen->sortBtn.lock();
    // Selecting an item only changes the pop-up; the action has to be called for the list to
    // follow.
    sort->selectItem(1);
    screen->sortByAction();
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"old.LOG", "big.cache"}));
    sort->selectItem(4);
    screen->sortByAction();
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"big.cache", "old.LOG"}));

    // A search keeps both boxes usable; the right box ticks only the shown items.
    const auto search = screen->searchField.lock();
    // Lower-case "log" must find "old.LOG", so the match ignores case.
    search->setStringValue("log");
    screen->searchKeyAction();
    EXPECT_EQ(shownTitles(), std::vector<std::string>{"old.LOG"});
    EXPECT_TRUE(screen->rightDetailBtn.lock()->isEnabled());
    search->setStringValue("cache");
    screen->searchKeyAction();
    // The action reads the box's state, so the test sets it first. Mixed has to mean tick:
    // big.cache is already on and would go off if the action merely toggled it.
    screen->rightDetailBtn.lock()->setState(-1);
    screen->rightDetailAction();
    EXPECT_EQ(categories()[0].details[0]->state, 1);
    EXPECT_EQ(categories()[0].details[1]->state, 0);  // hidden by the search
    EXPECT_EQ(categories()[0].state, -1);
    search->setStringValue("nothing at all");
    screen->searchKeyAction();
    EXPECT_TRUE(shownTitles().empty());
    EXPECT_EQ(screen->categoryTableView.lock()->numberOfRows(), 0);
    // The index stays at 0 although no category row is left, so it does not prove that a category
    // is listed.
    EXPECT_EQ(screen->currentCategoryIndex(), 0);
    search->setStringValue("");
    screen->searchKeyAction();
    EXPECT_EQ(screen->categoryTableView.lock()->numberOfRows(), 2);

    // Choosing the second category shows its items.
    const auto table = screen->categoryTableView.lock();
    screen->categoryTableDD->shouldSelectRow(*table, 1);
    EXPECT_EQ(screen->currentCategoryIndex(), 1);
    EXPECT_EQ(shownTitles(), std::vector<std::string>{"keep.db"});

    // Only the photo form chooses the current row again when its categories reload.
    screen->setCurrentCategoryIndex(0);
    // Setting the index alone leaves the item list as it was, still on keep.db. The reload brings
    // back the first category's items only where it also chooses the row again.
    screen->reloadCategoryTableView();
    const std::vector<std::string> expected =
        GetParam().reselectsOnReload ? std::vector<std::string>{"big.cache", "old.LOG"} : std::vector<std::string>{"keep.db"};
    EXPECT_EQ(shownTitles(), expected);

    // Back slides to the feature's scan page.
    screen->backAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 4; }));
}

TEST_P(OlderJunkDetailTest, CleanAfterConfirmation) {
    // The second category stays: its only item unticked.
    const auto table = screen->categoryTableView.lock();
    auto cell = std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, 1, true));
    ASSERT_NE(cell, nullptr);
    // The category has a single item, so one click takes it from 1 straight to 0, and the click
    // also makes the category current.
    cell->stateBtn.lock()->performClick();
    drainMain();
    EXPECT_EQ(categories()[1].state, 0);
    EXPECT_EQ(screen->currentCategoryIndex(), 1);

    // Return answers Cancel: nothing changes.
    platform::ModalHost::shared().pressKey("\r");
    // The answer is queued before the click because the question is asked and answered while the
    // click is handled.
    screen->cleanBtn.lock()->performClick();
    drainMain();
    EXPECT_EQ(platform::ModalHost::shared().questions(), std::vector<std::string>{"Are you sure to delete files?"});
    EXPECT_FALSE(screen->session().isBusy());
    EXPECT_TRUE(screen->cleanProgressIndicator.lock()->isHidden());
    EXPECT_TRUE(fs::exists(cachePath));

    // Confirmed: Clean and the boxes stay disabled with the bar shown until the end.
    platform::ModalHost::shared().pressButton(0);
    screen->cleanAction();
    // These checks come before the event loop runs again, while the clean is still under way.
    EXPECT_TRUE(screen->session().isBusy());
    EXPECT_FALSE(screen->cleanBtn.lock()->isEnabled());
    EXPECT_FALSE(screen->leftCategoryBtn.lock()->isEnabled());
    EXPECT_FALSE(screen->cleanProgressIndicator.lock()->isHidden());
    shootNow(shotName("Cleaning"));
    ASSERT_TRUE(pumpUntil([&] { return !screen->session().isBusy(); }));

    EXPECT_FALSE(fs::exists(cachePath));
    EXPECT_FALSE(fs::exists(logPath));
    EXPECT_TRUE(fs::exists(keptPath));
    const auto size = screen->cleanSizeTextField.lock();
    EXPECT_FALSE(size->isHidden());
    // 9000 and 1000 bytes were removed, and 10000 reads as 10 KB in decimal units; the kept 2000
    // are not counted.
    EXPECT_EQ(size->stringValue(), "Cleaned 10 KB");
    const auto bar = screen->cleanProgressIndicator.lock();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->doubleValue(), 0);
    EXPECT_TRUE(screen->cleanBtn.lock()->isEnabled());
    EXPECT_EQ(categories()[0].details.size(), 0u);
    EXPECT_EQ(categories()[1].details.size(), 1u);
    // The emptied category keeps its row, so index 1 still names the category with keep.db.
    EXPECT_EQ(table->numberOfRows(), 2);
    EXPECT_EQ(screen->currentCategoryIndex(), 1);
    EXPECT_EQ(shownTitles(), std::vector<std::string>{"keep.db"});
    EXPECT_EQ(screen->leftCategoryBtn.lock()->state(), 0);
    shoot(shotName("Cleaned"));
}

// The scene doubles as the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(BothForms, OlderJunkDetailTest,
                         ::testing::Values(Screen{1, "iPhotoJunkDetailViewController", true},
                                           Screen{2, "EmailJunkDetailViewController", false}),
                         [](const auto& info) { return info.param.scene; });

}  // namespace
}  // namespace sweepora
