#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "App/Alternate/Results/Lists/VelmoraDetailDetailDD.h"
#include "App/Alternate/Clean/VelmoraScanScreen.h"
#include "App/Alternate/Results/VelmoraCleanDetailViewController.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Service/Scan/Service.h"
#include "App/Screens/Clean/Flow/ScanFlow.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/Screens/Lists/FileControls.h"
#include "App/Screens/Lists/FileIcons.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Dispatch/ManualClock.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "tests/App/Alternate/Results/ResultScreenFixture.h"
#include "tests/App/Screens/Clean/Flow/HeldHandOver.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

constexpr int systemJunk = 0;

class AlternateJunkResultTest : public test::ResultScreenFixture {
protected:
    void SetUp() override {
        keep = put(rootOf(0) + "/keep-me.log", 3000);
        gone = put(rootOf(0) + "/a-rather-long-name-of-a-cache-file.tmp", 2000);
        other = put(rootOf(1) + "/other.cache", 1000);
        ASSERT_TRUE(open(systemJunk));
        ASSERT_NE(std::dynamic_pointer_cast<VelmoraCleanDetailViewController>(result), nullptr);
    }
    std::shared_ptr<VelmoraDetailDetailCellView> rowOf(const std::string& path) {
        const auto outline = result->detailOutlineView.lock();
        for (int row = 0; row < outline->numberOfRows(); ++row)
            if (static_cast<DetailInfo*>(outline->itemAtRow(row).get())->url.path() == path)
                return std::dynamic_pointer_cast<VelmoraDetailDetailCellView>(outline->viewAt(0, row, true));
        return nullptr;
    }
    std::string keep, gone, other;
};

// The first category is current with its files, each row named by its file (cut at 30 units) and
// clickable to reveal; a tick reaches the model and both boxes; a search disables the boxes until it
// is cleared; Clean asks, disables Clean and every box until the end, removes exactly the ticked
// file and keeps every category; with nothing ticked it asks nothing; Back returns to the scan.
TEST_F(AlternateJunkResultTest, TickSearchCleanAndBack) {
    EXPECT_EQ(result->currentCategoryIndex(), 0);
    EXPECT_EQ(result->categoryTableView.lock()->selectedRow(), 0);
    ASSERT_EQ(result->detailOutlineView.lock()->numberOfRows(), 2);
    const auto row = rowOf(gone);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleTextField.lock()->stringValue(), "a-rather-long-name-of-a-cache-...");
    platform::EventSimulator::click(*row->pathTextField.lock());
    EXPECT_EQ(revealed, std::vector<std::string>{gone});

    click(result->leftCategoryBtn.lock());  // all on -> all off
    EXPECT_EQ(categories()[0].state, 0);
    click(rowBox(gone));
    EXPECT_EQ(categories()[0].state, -1);
    EXPECT_EQ(result->leftCategoryBtn.lock()->state(), -1);
    EXPECT_EQ(result->rightDetailBtn.lock()->state(), -1);
    EXPECT_EQ(categoryBox(0)->state(), -1);
    shootResult("AlternateJunkResult");

    const auto search = result->searchField.lock();
    search->setStringValue("OTHER");
    result->searchKeyAction();
    EXPECT_EQ(result->categoryTableView.lock()->numberOfRows(), 1);
    EXPECT_FALSE(result->leftCategoryBtn.lock()->isEnabled());
    EXPECT_FALSE(result->rightDetailBtn.lock()->isEnabled());
    EXPECT_TRUE(result->leftCategoryBtn.lock()->toolTip.empty()) << "the screen shows no message of its own";
    // A category's box during a search is off and leaves every state as it was.
    EXPECT_FALSE(categoryBox(0)->isEnabled());
    click(categoryBox(0));
    EXPECT_EQ(categories()[0].state, -1);
    search->setStringValue("");
    result->searchKeyAction();
    EXPECT_TRUE(result->leftCategoryBtn.lock()->isEnabled());
    EXPECT_TRUE(result->rightDetailBtn.lock()->isEnabled());
    EXPECT_TRUE(categoryBox(0)->isEnabled());
    EXPECT_EQ(result->categoryTableView.lock()->numberOfRows(), static_cast<int>(categories().size()));

    platform::EventSimulator::click(*result->cleanBtn.lock());
    EXPECT_TRUE(result->session().isBusy());
    EXPECT_FALSE(result->cleanBtn.lock()->isEnabled());
    EXPECT_FALSE(result->leftCategoryBtn.lock()->isEnabled());
    EXPECT_FALSE(categoryBox(0)->isEnabled());
    EXPECT_FALSE(result->cleanProgressIndicator.lock()->isHidden());
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(keep));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(result->cleanBtn.lock()->isEnabled());
    EXPECT_TRUE(result->cleanProgressIndicator.lock()->isHidden());
    EXPECT_TRUE(result->cleanSizeTextField.lock()->isHidden());
    EXPECT_EQ(result->detailOutlineView.lock()->numberOfRows(), 1);
    EXPECT_EQ(result->leftCategoryBtn.lock()->state(), 0);
    shootResult("AlternateJunkResult-Cleaned");

    // Nothing is ticked any more: nothing is asked and nothing starts.
    platform::EventSimulator::click(*result->cleanBtn.lock());
    drainMain();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(result->session().isBusy());

    platform::EventSimulator::click(*result->backBtn.lock());
    ASSERT_TRUE(pumpUntil([&] { return shownChild() == std::static_pointer_cast<platform::ViewController>(scan); }));
}

// A rescan of a category the person partly ticked ticks none of its files, each row's box off and
// the category's with them; the other categories keep their ticks.
TEST_F(AlternateJunkResultTest, ARescanOfAPartlyTickedCategoryTicksNoneOfItsFiles) {
    click(rowBox(gone));
    ASSERT_EQ(categories()[0].state, -1);
    platform::EventSimulator::click(*result->backBtn.lock());
    ASSERT_TRUE(pumpUntil([&] { return shownChild() == std::static_pointer_cast<platform::ViewController>(scan); }));
    platform::EventSimulator::click(*scan->scanBtn.lock());
    ASSERT_TRUE(pumpUntil([&] { return scan->flow().look() == ScanFlow::Look::finished; }));
    platform::EventSimulator::click(*scan->viewBtn.lock());
    ASSERT_TRUE(pumpUntil([&] { return shownChild() == std::static_pointer_cast<platform::ViewController>(result); }));

    ASSERT_EQ(categories()[0].details.size(), 2u);
    for (const auto& path : {keep, gone}) {
        const auto box = rowBox(path);
        ASSERT_NE(box, nullptr) << path;
        EXPECT_EQ(box->state(), 0) << path;
    }
    for (const auto& node : categories()[0].details) EXPECT_EQ(node->state, 0) << node->title;
    EXPECT_EQ(categories()[0].state, 0);
    EXPECT_EQ(categoryBox(0)->state(), 0);
    EXPECT_EQ(categories()[1].state, 1);
    EXPECT_EQ(categories()[1].details.at(0)->state, 1);
}

// A declined confirmation removes nothing and leaves every tick.
TEST_F(AlternateJunkResultTest, CancelRemovesNothing) {
    answer = 1;
    ASSERT_TRUE(cleanAndWait());
    EXPECT_EQ(asked.size(), 1u);
    for (const auto& path : {keep, gone, other}) EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(categories()[0].state, 1);
}

// An item only the helper may remove, with the helper declined, stays; the clean ends with one
// summary that names it, and the rest is removed.
TEST_F(AlternateJunkResultTest, WhatStayedIsSaidOnce) {
    categories()[1].details[0]->canModify = false;
    answers = {0, 1};  // Confirm the clean, decline the helper
    ASSERT_TRUE(cleanAndWait());
    drainMain();
    ASSERT_GE(asked.size(), 2u);
    const auto summaries = std::count_if(asked.begin(), asked.end(), [](const std::string& text) {
        return text.find("not removed") != std::string::npos;
    });
    EXPECT_EQ(summaries, 1);
    EXPECT_EQ(asked.back().rfind("One of the ticked items was not removed:", 0), 0u) << "one item: was";
    EXPECT_NE(asked.back().find("other.cache"), std::string::npos) << asked.back();
    EXPECT_TRUE(fs::exists(other));
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_EQ(categories()[1].details.size(), 1u);
}

// The search filters as one types, with no Return, and the whole list comes back as the text goes.
TEST_F(AlternateJunkResultTest, SearchFiltersAsOneTypes) {
    const auto search = result->searchField.lock();
    const auto window = search->window();
    ASSERT_NE(window, nullptr);
    platform::EventSimulator::click(*search);
    platform::EventSimulator::type(*window, "OTHER");
    EXPECT_EQ(result->categoryTableView.lock()->numberOfRows(), 1);
    for (int i = 0; i < 5; ++i) platform::EventSimulator::key(*window, "\x7f");
    EXPECT_EQ(result->categoryTableView.lock()->numberOfRows(), static_cast<int>(categories().size()));
}

// A vendor's folder holding one application is that application's Language Packs row: the row
// reads the engine's title, as the search finds it, not the folder's name.
TEST_F(AlternateJunkResultTest, ALanguagePacksRowReadsTheApplicationsName) {
    const auto& all = categories();
    const auto packs = std::find_if(all.begin(), all.end(), [](const CategoryInfo& c) { return c.title == "Language Packs"; });
    ASSERT_NE(packs, all.end());
    const int position = static_cast<int>(packs - all.begin());
    put(rootOf(position) + "/vendor/Chat/locales/de.pak", 400);
    put(rootOf(position) + "/vendor/Chat/locales/en-US.pak", 100);
    ASSERT_TRUE(open(systemJunk));
    result->categoryTableDD->categoryClickEvent(position);
    const auto row = rowOf(rootOf(position) + "/vendor");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleTextField.lock()->stringValue(), "Chat");
}

// A file row without a picture of its own shows the folder picture, not the file's icon, and keeps
// it after a pause in which a looked-up icon would have come.
TEST_F(AlternateJunkResultTest, AFileRowWithoutAPictureShowsTheFolder) {
    const auto row = rowOf(keep);
    ASSERT_NE(row, nullptr);
    const auto* node = static_cast<DetailInfo*>(result->detailOutlineView.lock()->itemAtRow(0).get());
    ASSERT_FALSE(node->image.has_value());
    ASSERT_FALSE(node->icon.iconOfFile.empty()) << "the scan found the file's own icon";
    const auto size = row->imageViews.lock()->frame().size;
    std::shared_ptr<platform::Image> found;
    bool looked = false;
    found = FileIcons::request(keep, size, [&](auto icon) { found = icon, looked = true; });
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return found || looked; }, std::chrono::seconds(30)));
    ASSERT_NE(found, nullptr) << "the file has an icon of its own";
    drainMain();
    const auto image = row->imageViews.lock()->image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image, platform::Image::named("Folder"));
}

// The rows' names: the file's own name, a folder's without its slash, cut after 30 units.
TEST(VelmoraDetailDetailDD, NameIsTheLastPartOfThePath) {
    for (const auto& [path, name] : std::vector<std::pair<std::string, std::string>>{
             {"/a/b/c.txt", "c.txt"}, {"/a/folder/", "folder"}, {"/", "/"}, {"plain", "plain"}})
        EXPECT_EQ(VelmoraDetailDetailDD::fileName(path), name) << path;
}


// System junk scanned by the real scanner over two files in category `position`'s folder, every
// category ticked, until the scanner holds its hand-over.
class AlternateViewDuringAScanTest : public test::ResultScreenFixture {
protected:
    void scanUntilHeld(int position) {
        put(rootOf(position) + "/first.log", 3000);
        put(rootOf(position) + "/second.tmp", 2000);
        scan = openFeature(systemJunk);
        ASSERT_TRUE(scan && scan->featureInfo());
        for (auto& category : categories()) category.state = 1;
        scan->launcher = handOver.launcher();
        platform::EventSimulator::click(*scan->scanBtn.lock());
        ASSERT_TRUE(pumpUntil([&] { return handOver.held(); }));
    }

    test::HeldHandOver handOver;
};

// View pressed during a scan whose stop is slow to hand over: the person waits on the scan screen,
// the ring turning and View off, however long the stop takes (the clock moved well past any wait),
// and the result screen then opens with what the scan found, without a tick to fill it.
TEST_F(AlternateViewDuringAScanTest, ASlowStopOpensTheResultsOnlyWithWhatItFound) {
    ASSERT_NO_FATAL_FAILURE(scanUntilHeld(0));
    ASSERT_EQ(scan->flow().look(), ScanFlow::Look::running);

    const auto clock = std::make_shared<platform::ManualClock>();
    platform::Clock::setDefaultClock(clock);
    platform::EventSimulator::click(*scan->viewBtn.lock());
    platform::Clock::setDefaultClock(nullptr);
    // Due blocks run on the main queue, which this thread keeps pumping meanwhile.
    std::atomic<bool> moved = false;
    std::thread later([&] {
        clock->advance(std::chrono::minutes(2));
        moved = true;
    });
    EXPECT_TRUE(pumpUntil([&] { return moved.load(); }));
    later.join();
    drainMain();
    EXPECT_TRUE(shownChild() == scan) << "the results opened before the scan handed them over";
    EXPECT_FALSE(scan->viewBtn.lock()->isEnabled());
    EXPECT_TRUE(scan->ring().turning());

    Service::ScanStatus::set(systemJunk, Service::ScanState::end);
    handOver.release();
    ASSERT_TRUE(pumpUntil([&] {
        result = std::dynamic_pointer_cast<VelmoraResultViewController>(shownChild());
        return result && result->detailOutlineView.lock()->numberOfRows() == 2;
    })) << "rows shown: " << (result ? result->detailOutlineView.lock()->numberOfRows() : -1);
    EXPECT_NE(std::dynamic_pointer_cast<VelmoraCleanDetailViewController>(result), nullptr);
    EXPECT_TRUE(scan->viewBtn.lock()->isEnabled());
}

// Stop pressed first, then View while that stop winds down: the result screen opens at once, before
// the scan's hand-over, and shows its rows once the stopped scan hands them over, without a tick,
// keeping the category the person chose and its box.
TEST_F(AlternateViewDuringAScanTest, AResultOpenedDuringAStopShowsWhatTheScanHandsOver) {
    ASSERT_NO_FATAL_FAILURE(scanUntilHeld(1));
    platform::EventSimulator::click(*scan->scanBtn.lock());
    ASSERT_EQ(scan->flow().look(), ScanFlow::Look::stopping);
    platform::EventSimulator::click(*scan->viewBtn.lock());
    drainMain();
    result = std::dynamic_pointer_cast<VelmoraResultViewController>(shownChild());
    ASSERT_NE(result, nullptr) << "a pending stop opens the results at once";
    const auto table = result->categoryTableView.lock();
    ASSERT_GT(table->numberOfRows(), 1);
    result->categoryTableDD->shouldSelectRow(*table, 1);
    table->selectRowIndexes({1}, false);
    ASSERT_EQ(result->currentCategoryIndex(), 1);
    EXPECT_EQ(result->detailOutlineView.lock()->numberOfRows(), 0);

    Service::ScanStatus::set(systemJunk, Service::ScanState::end);
    handOver.release();
    EXPECT_TRUE(pumpUntil([&] { return result->detailOutlineView.lock()->numberOfRows() == 2; }))
        << "rows shown: " << result->detailOutlineView.lock()->numberOfRows();
    EXPECT_EQ(result->currentCategoryIndex(), 1);
    EXPECT_EQ(categories()[1].state, 1);
    EXPECT_TRUE(shownChild() == result);
    shootResult("Junk-OpenedDuringAStop");
}

}  // namespace
}  // namespace sweepora
