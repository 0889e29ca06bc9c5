#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "App/Screens/Clean/Finders/LargeAndOldFileDetailViewController.h"
#include "App/Screens/Clean/Scan/ConcisionScanViewController.h"
#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/Foundation/Locations.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

constexpr int largeAndOldFiles = 6;
constexpr int largeAndOldTab = 6;
constexpr int hugeBand = 0;  // over 100 MB
constexpr int sizeBand = 1;  // 5 to 100 MB
constexpr int monthBand = 3;  // unchanged for 30 days

// A home with a file over 100 MB (sparse) and one of 6 MB, last changed 40 days ago: in a size band
// and an age band.
class LargeAndOldRoadTest : public test::CleanWindowFixture {
protected:
    void SetUp() override {
        const std::string home = platform::Locations::home();
        film = put(home + "/films/holiday.mkv", 6 * 1024 * 1024);
        fs::last_write_time(film, fs::file_time_type::clock::now() - std::chrono::hours(24 * 40));
        image = home + "/disks/backup.iso";
        fs::create_directories(fs::path(image).parent_path());
        std::ofstream(image, std::ios::binary).close();
        fs::resize_file(image, 101 * 1024 * 1024);
        ASSERT_NE(openFeature(largeAndOldFiles), nullptr);
        const auto page = totalPage();
        ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 4; }));
        platform::EventSimulator::click(*page->scanBtn.lock());
        ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
        platform::EventSimulator::click(*page->scanBtn.lock());
        ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == largeAndOldTab; }));
        result = std::dynamic_pointer_cast<LargeAndOldFileDetailViewController>(pages()->child(largeAndOldTab));
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return result->categoryTableDD != nullptr; }));
    }
    static std::string put(const std::string& path, std::size_t bytes) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'z');
        return path;
    }
    const CategoryInfo& category(int finder) {
        return link()->featureInfo()->categoryInfo[static_cast<std::size_t>(finder)];
    }
    void choose(int row) {
        const auto table = result->categoryTableView.lock();
        result->categoryTableDD->shouldSelectRow(*table, row);
        drainMain();
    }
    std::shared_ptr<CheckBtn> rowBox(int row) {
        const auto cell =
            std::dynamic_pointer_cast<DetailDetailCellView>(result->detailOutlineView.lock()->viewAt(0, row, true));
        return cell ? cell->checkBtn.lock() : nullptr;
    }
    std::string text(const std::weak_ptr<platform::TextField>& field) { return field.lock()->stringValue(); }

    std::string film, image;
    std::shared_ptr<LargeAndOldFileDetailViewController> result;
};

// A tick shows in its band and the "Selection", a search narrows the lists and blanks the header
// when nothing matches, and the clean removes what was ticked and rebuilds the bands with their
// sizes.
TEST_F(LargeAndOldRoadTest, TickSearchAndCleanRebuildTheBands) {
    ASSERT_EQ(category(hugeBand).details.size(), 1u);
    ASSERT_EQ(category(sizeBand).details.size(), 1u);
    ASSERT_EQ(category(monthBand).details.size(), 1u);
    const auto page = totalPage();
    const auto found = [&] { return dynamic_cast<platform::TextField&>(*page->cateArray.at(0).back()).stringValue(); };
    EXPECT_EQ(page->totalSize, (101 + 6) * 1024 * 1024) << "a file in two bands counts once";
    EXPECT_EQ(found(), ByteCount::fileText((101 + 6) * 1024 * 1024));
    page->setView();  // laid out again, as after a language change
    EXPECT_EQ(found(), ByteCount::fileText((101 + 6) * 1024 * 1024));
    choose(sizeBand);
    EXPECT_EQ(text(result->detailNameTextField), category(sizeBand).title);
    const auto box = rowBox(0);
    ASSERT_NE(box, nullptr);
    box->setState(0);
    platform::EventSimulator::click(*box);
    drainMain();
    EXPECT_EQ(category(sizeBand).state, 1);
    EXPECT_EQ(category(hugeBand).state, 0);
    EXPECT_EQ(result->leftCategoryBtn.lock()->state(), -1);
    EXPECT_EQ(text(result->cleanSizeTextField), "Selection " + ByteCount::fileText(6 * 1024 * 1024));
    shoot("LargeAndOldResult");

    const auto search = result->searchField.lock();
    search->setStringValue("BACKUP");
    result->searchKeyAction();
    EXPECT_EQ(result->categoryTableView.lock()->numberOfRows(), 1);
    EXPECT_EQ(text(result->detailNameTextField), category(hugeBand).title);
    EXPECT_FALSE(result->rightDetailBtn.lock()->isEnabled());
    EXPECT_TRUE(result->leftCategoryBtn.lock()->isEnabled());
    search->setStringValue("nothing like it");
    result->searchKeyAction();
    EXPECT_EQ(result->currentCategoryIndex(), -1);
    EXPECT_EQ(text(result->detailNameTextField), "");
    EXPECT_EQ(result->detailOutlineView.lock()->numberOfRows(), 0);
    // With no band current the left select-all still ticks every file; the right box reads off.
    const auto all = result->leftCategoryBtn.lock();
    all->setState(1);
    result->leftCategoryAction();
    for (const int band : {hugeBand, sizeBand, monthBand}) EXPECT_EQ(category(band).state, 1) << band;
    EXPECT_EQ(result->rightDetailBtn.lock()->state(), 0);
    EXPECT_EQ(text(result->cleanSizeTextField), "Selection " + ByteCount::fileText((101 + 6) * 1024 * 1024));
    all->setState(0);
    result->leftCategoryAction();
    for (const int band : {hugeBand, sizeBand, monthBand}) EXPECT_EQ(category(band).state, 0) << band;
    search->setStringValue("");
    result->searchKeyAction();
    choose(sizeBand);
    platform::EventSimulator::click(*rowBox(0));
    drainMain();
    ASSERT_EQ(category(sizeBand).state, 1);
    EXPECT_TRUE(result->rightDetailBtn.lock()->isEnabled());
    EXPECT_EQ(result->categoryTableView.lock()->numberOfRows(), 4);

    platform::ModalHost::shared().pressButton(0);
    result->cleanAction();
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    EXPECT_FALSE(fs::exists(film));
    EXPECT_TRUE(fs::exists(image));
    EXPECT_EQ(text(result->cleanSizeTextField), "Cleaned " + ByteCount::fileText(6 * 1024 * 1024));
    EXPECT_TRUE(category(sizeBand).details.empty());
    EXPECT_EQ(category(sizeBand).size, 0);
    EXPECT_EQ(category(sizeBand).state, 0);
    ASSERT_EQ(category(hugeBand).details.size(), 1u);
    EXPECT_EQ(category(hugeBand).size, 101 * 1024 * 1024);
    shoot("LargeAndOldResult-Cleaned");
}

// A clean that takes the only file a search matched leaves no band on show; drawn again then (a
// language or a look changed) the screen keeps its look and what the clean took; left and shown
// again, it says the selection.
TEST_F(LargeAndOldRoadTest, DrawnAgainWithNoBandOnShowItKeepsWhatTheCleanTookUntilShownAgain) {
    const auto search = result->searchField.lock();
    search->setStringValue("holiday");
    result->searchKeyAction();
    ASSERT_EQ(result->categoryTableView.lock()->numberOfRows(), 2);
    choose(0);
    platform::EventSimulator::click(*rowBox(0));
    drainMain();
    ASSERT_EQ(text(result->cleanSizeTextField), "Selection " + ByteCount::fileText(6 * 1024 * 1024));

    platform::ModalHost::shared().pressButton(0);
    result->cleanAction();
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    EXPECT_FALSE(fs::exists(film));
    ASSERT_TRUE(result->categoryTableDD->filterCategories.empty());
    EXPECT_EQ(text(result->cleanSizeTextField), "Cleaned " + ByteCount::fileText(6 * 1024 * 1024));
    result->setView();
    EXPECT_EQ(text(result->cleanSizeTextField), "Cleaned " + ByteCount::fileText(6 * 1024 * 1024));
    result->viewDidDisappear();
    result->viewWillAppear();
    EXPECT_EQ(text(result->cleanSizeTextField), "Selection " + ByteCount::fileText(0));
}

// While the screen is shown the window's top bar is put away and the logo stands on the screen;
// back on the scan page the bar is there again.
TEST_F(LargeAndOldRoadTest, PutsTheTopBarAwayWhileShownAndShowsTheLogo) {
    checkTopBarAndLogo(largeAndOldTab, [&] { platform::EventSimulator::click(*totalPage()->scanBtn.lock()); });
}

}  // namespace
}  // namespace sweepora
