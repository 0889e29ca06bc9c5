/*
 * Drives clean feature windows from the click on Scan to what is left on disk and on screen after
 * a clean. A test opens its window with openFeature, writes files under the fixture's roots,
 * scans, triggers the same button's action again to reach the result page, and sets the answer to
 * the confirmation before asking for the clean. Waits go through pumpUntil, because scans and
 * cleans finish while the main queue runs. Checks on work still in flight therefore have to come
 * before the next pump.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"
#include "App/Screens/Clean/Scan/ConcisionScanViewController.h"
#include "App/Screens/Clean/Scan/ScanViewController.h"
#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/Screens/Lists/FileControls.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using Look = ScanFlow::Look;

// Button tags on the Clean page; openFeature clicks the button with the tag and then looks the
// window up under the same number.
constexpr int systemJunk = 0;
constexpr int trashBins = 5;

class CleanRoadTest : public test::CleanWindowFixture {
protected:
    // Clicks the scan button of `page` and waits for the look.
    void press(ScanPage& page, Look expected) {
        platform::EventSimulator::click(*page.scanBtn.lock());
        // A failed ASSERT leaves only this helper, so the calling test still goes on. If the page
        // already has the expected look, as when View is pressed on a finished page, this wait
        // proves nothing and the caller has to wait for the tab change itself.
        ASSERT_TRUE(pumpUntil([&] { return page.flow().look() == expected; }));
    }
    std::string text(const std::weak_ptr<platform::TextField>& field) { return field.lock()->stringValue(); }
    std::shared_ptr<CheckBtn> rowBox(platform::OutlineView& outline, int row) {
        // A cell of another kind fails the cast and gives null instead of a box.
        auto cell = std::dynamic_pointer_cast<DetailDetailCellView>(outline.viewAt(0, row, true));
        return cell ? cell->checkBtn.lock() : nullptr;
    }
};

// The whole road of System Junk in the window: Scan, View, the two panes, ticks, Clean with its
// confirmation, and the rows and files that the clean removed gone.
TEST_F(CleanRoadTest, SystemJunkFromTheCleanPageToAFinishedClean) {
    ASSERT_NE(openFeature(systemJunk), nullptr);
    // Both files at position 0 belong to the first category, so its scanned size must reach 4000 +
    // 3000 = 7000. The other two files give the clean something to remove in further categories.
    const std::string cache = write(0, "cache.bin", 4000);
    const std::string kept = write(0, "keep.bin", 3000);
    write(1, "session.log", 2000);
    write(2, "scratch.tmp", 1500);
    const auto page = scanPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(pages()->selectedTabViewItemIndex(), 0);
    EXPECT_EQ(page->flow().look(), Look::ready);
    EXPECT_EQ(page->cateArray.size(), link()->featureInfo()->categoryInfo.size());
    shoot("ScanPage-Idle");

    // Clicked directly and not through press, which would pump the queue and could run past the
    // Running look that is checked here.
    platform::EventSimulator::click(*page->scanBtn.lock());
    EXPECT_EQ(page->flow().look(), Look::running);
    shootNow("ScanPage-Scanning");
    EXPECT_EQ(page->flow().look(), Look::running);
    ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == Look::finished; }));
    EXPECT_EQ(text(page->scanPercent), "Complete");
    EXPECT_FALSE(page->rescanBtn.lock()->isHidden());
    const auto& categories = link()->featureInfo()->categoryInfo;
    EXPECT_GE(categories[0].size, 7000);
    shoot("ScanPage-Done");

    press(*page, Look::finished);  // View
    // The look was Finished before the press and stays so; the selected tab is what tells that the
    // result page has opened.
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 1; }));
    const auto result = resultPage();
    // The tab can be selected before its table is filled, so the rows are read only once this is
    // set.
    ASSERT_TRUE(pumpUntil([&] { return result->categoryTableDD != nullptr; }));
    const auto table = result->categoryTableView.lock();
    const auto outline = result->detailOutlineView.lock();
    EXPECT_EQ(table->numberOfRows(), static_cast<int>(categories.size()));
    ASSERT_GE(outline->numberOfRows(), 1);

    // Untick the file that is to stay: its category turns mixed.
    int keepRow = -1;
    for (int row = 0; row < outline->numberOfRows(); ++row) {
        auto* node = static_cast<DetailInfo*>(outline->itemAtRow(row).get());
        // Rows are matched by full path because their order is not fixed here; keepRow stays -1 if
        // the file was not listed, which the next assertion catches.
        if (node->url.path() == kept) keepRow = row;
    }
    ASSERT_GE(keepRow, 0);
    auto box = rowBox(*outline, keepRow);
    ASSERT_NE(box, nullptr);
    box->performClick();
    drainMain();
    // openFeature ticked the whole category (1); with cache.bin still ticked and keep.bin not, it
    // becomes -1, and the box above the list must agree.
    EXPECT_EQ(categories[0].state, -1);
    EXPECT_EQ(result->leftCategoryBtn.lock()->state(), -1);
    shoot("JunkResult-Mixed");

    // Clean: confirmed; Clean and the boxes stay disabled until the end.
    platform::ModalHost::shared().pressButton(0);
    // The answer was handed to the modal host beforehand, so the confirmation raised by this click
    // finds it. The checks below run without pumping, while the clean is still busy.
    result->cleanBtn.lock()->performClick();
    EXPECT_TRUE(result->session().isBusy());
    EXPECT_FALSE(result->cleanBtn.lock()->isEnabled());
    EXPECT_FALSE(result->leftCategoryBtn.lock()->isEnabled());
    EXPECT_FALSE(rowBox(*outline, 0)->isEnabled());
    EXPECT_FALSE(result->cleanProgrss.lock()->isHidden());
    // shoot would drain the main queue and could let the clean finish, which would break the busy
    // check after it.
    shootNow("JunkResult-Cleaning");
    EXPECT_TRUE(result->session().isBusy());
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    EXPECT_TRUE(result->cleanBtn.lock()->isEnabled());
    EXPECT_FALSE(fs::exists(cache));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(text(result->cleanSizeTextField).rfind("Cleaned ", 0), 0u) << text(result->cleanSizeTextField);
    // The 7500 bytes removed are 7.5 KB at 1000 bytes each, shown rounded as 8. The unticked 3000
    // bytes must not count: they would make it 10500.
    EXPECT_EQ(text(result->cleanSizeTextField), "Cleaned 8 KB");  // 4000 + 2000 + 1500 + nothing else
    ASSERT_EQ(outline->numberOfRows(), 1);
    EXPECT_EQ(static_cast<DetailInfo*>(outline->itemAtRow(0).get())->url.path(), kept);
    EXPECT_EQ(link()->featureInfo()->categoryInfo[0].size, 3000);
    // The removed file has to be gone from the model too, not just from the visible rows; nodes
    // and their direct children are searched.
    for (const auto& category : link()->featureInfo()->categoryInfo)
        for (const auto& node : category.details) {
            EXPECT_NE(node->url.path(), cache);
            for (const auto& child : node->children) EXPECT_NE(child->url.path(), cache);
        }
    shoot("JunkResult-Cleaned");

    // Back to the scan page, which stays Finished.
    result->backAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 0; }));
    EXPECT_EQ(page->flow().look(), Look::finished);
}

// Trash Bins on the single-total page: the summary line, then the trashed item and its record go.
TEST_F(CleanRoadTest, TrashBinsScanAndClean) {
    ASSERT_NE(openFeature(trashBins), nullptr);
    // The position counts categories within the opened feature, so this is 0 although the
    // feature's own tag is 5.
    const std::string trashed = write(0, "old-report.pdf", 5000);
    const auto page = totalPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 4; }));
    EXPECT_TRUE(page->selectScanPath.lock()->isHidden());
    shoot("TotalPage-Idle");
    platform::EventSimulator::click(*page->scanBtn.lock());
    ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == Look::finished; }));
    // An exact match, unlike the lower bound for System Junk: the root holds this one file.
    EXPECT_EQ(page->totalSize, 5000);
    shoot("TotalPage-Done");
    press(*page, Look::finished);
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 1; }));
    const auto result = resultPage();
    ASSERT_TRUE(pumpUntil([&] { return result->detailOutlineDD != nullptr; }));
    // Setting the state and calling the action asks for ticked whatever the box showed before,
    // where a click would depend on its old state.
    result->leftCategoryBtn.lock()->setState(1);
    result->leftCategoryAction();
    platform::ModalHost::shared().pressButton(0);
    result->cleanAction();
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    EXPECT_FALSE(fs::exists(trashed));
    EXPECT_EQ(text(result->cleanSizeTextField), "Cleaned 5 KB");
    EXPECT_EQ(result->detailOutlineView.lock()->numberOfRows(), 0);
    shoot("TrashResult-Cleaned");
}

// A declined confirmation changes nothing; a reveal shows the item's own path.
TEST_F(CleanRoadTest, DeclinedCleanAndReveal) {
    ASSERT_NE(openFeature(trashBins), nullptr);
    // The name holds something that looks like a percent escape and also a bare percent sign.
    // Decoding or encoding the path on its way to the reveal would change it, and the comparison
    // with `trashed` below would fail.
    const std::string trashed = write(0, "caf%C3%A9 100%.txt", 10);
    const auto page = totalPage();
    platform::EventSimulator::click(*page->scanBtn.lock());
    ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == Look::finished; }));
    page->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 1; }));
    const auto result = resultPage();
    ASSERT_TRUE(pumpUntil([&] { return result->detailOutlineDD != nullptr; }));
    const auto outline = result->detailOutlineView.lock();
    ASSERT_EQ(outline->numberOfRows(), 1);
    auto cell = std::dynamic_pointer_cast<DetailDetailCellView>(outline->viewAt(0, 0, true));
    ASSERT_NE(cell, nullptr);
    cell->watchPathBtn.lock()->performClick();
    // Comparing the whole list also proves that one click reveals exactly once.
    EXPECT_EQ(revealed, std::vector<std::string>{trashed});
    // Button 1 declines, where 0 confirms in the other tests.
    platform::ModalHost::shared().pressButton(1);
    result->cleanAction();
    // Runs whatever the action may have queued, so that a clean started in spite of the refusal
    // would show in the checks below.
    drainMain();
    EXPECT_FALSE(result->session().isBusy());
    EXPECT_TRUE(fs::exists(trashed));
    EXPECT_EQ(outline->numberOfRows(), 1);
}

}  // namespace
}  // namespace sweepora
