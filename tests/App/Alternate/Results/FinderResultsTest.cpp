#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "App/Alternate/Results/VelmoraCleanDuplicateDetailViewController.h"
#include "App/Service/Finders/DuplicateService.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/Foundation/Locations.h"
#include "tests/App/Alternate/Results/ResultScreenFixture.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

constexpr int largeAndOldFiles = 6;
constexpr int duplicateFinder = 7;

// Two groups of identical files (three copies and two) scanned by the duplicate finder.
class AlternateDuplicateResultTest : public test::ResultScreenFixture {
protected:
    void SetUp() override {
        DuplicateService::limitSize = 0;
        const std::string tree = ui.root() + "/dups";
        for (const auto& name : {"a/one.bin", "b/two.bin", "c/three.bin"})
            three.push_back(put(tree + "/" + name, 3000, 'a'));
        for (const auto& name : {"a/photo.jpg", "c/photo copy.jpg"}) two.push_back(put(tree + "/" + name, 2000, 'b'));
        DuplicateService::setScanPath(tree);
        ASSERT_TRUE(open(duplicateFinder));
        screen = std::dynamic_pointer_cast<VelmoraCleanDuplicateDetailViewController>(result);
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override { DuplicateService::limitSize = 512; }
    const CategoryInfo& all() { return categories()[static_cast<std::size_t>(screen->allFinder())]; }
    static std::size_t left(const std::vector<std::string>& copies) {
        return static_cast<std::size_t>(
            std::count_if(copies.begin(), copies.end(), [](const auto& p) { return fs::exists(p); }));
    }

    std::vector<std::string> three, two;
    std::shared_ptr<VelmoraCleanDuplicateDetailViewController> screen;
};

// Select-all then Clean never takes a group's last copy: the confirmation says how many stay, the
// disk keeps one copy of each group, the hidden "Cleaned" text is what went, and with no group left
// the lists and both boxes say so.
TEST_F(AlternateDuplicateResultTest, SelectAllCleanKeepsACopyOfEveryGroup) {
    ASSERT_EQ(all().details.size(), 2u);
    ASSERT_EQ(result->detailOutlineView.lock()->numberOfRows(), 2);
    click(result->leftCategoryBtn.lock());  // ticks what a clean may take, or unticks it
    if (result->leftCategoryBtn.lock()->state() == 0) click(result->leftCategoryBtn.lock());
    shootResult("AlternateDuplicateResult");
    ASSERT_TRUE(cleanAndWait());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("Copies kept: 2."), std::string::npos) << asked[0];
    EXPECT_EQ(left(three), 1u);
    EXPECT_EQ(left(two), 1u);
    EXPECT_EQ(result->cleanSizeTextField.lock()->stringValue(), "Cleaned" + ByteCount::fileText(2 * 3000 + 2000));
    EXPECT_TRUE(result->cleanSizeTextField.lock()->isHidden());
    EXPECT_TRUE(all().details.empty());
    EXPECT_EQ(result->detailOutlineView.lock()->numberOfRows(), 0);
    EXPECT_EQ(result->leftCategoryBtn.lock()->state(), 0);
    EXPECT_EQ(result->leftCategorySelectTextField.lock()->stringValue(), "Select All");
    EXPECT_EQ(result->rightDetailBtn.lock()->state(), 0);
    shootResult("AlternateDuplicateResult-Cleaned");
}

// Keeping a copy of each group leaves a box over whole groups mixed: a click on one as ticked as
// the copies allow unticks every copy, the next ticks them again. The left and the right Select
// All and the "All" row's box each cycle, and all three follow.
TEST_F(AlternateDuplicateResultTest, EveryBoxOverWholeGroupsTicksAndUnticksInTurn) {
    const auto ticked = [&] {
        int copies = 0;
        for (const auto& group : all().details)
            for (const auto& copy : group->children) copies += copy->state == 1 ? 1 : 0;
        return copies;
    };
    const auto boxes = [&] {
        return std::vector<int>{result->leftCategoryBtn.lock()->state(), result->rightDetailBtn.lock()->state(),
                                categoryBox(static_cast<int>(screen->allFinder()))->state()};
    };
    click(result->leftCategoryBtn.lock());
    if (ticked() != 0) click(result->leftCategoryBtn.lock());
    ASSERT_EQ(ticked(), 0);
    ASSERT_EQ(result->currentCategoryIndex(), screen->allFinder()) << "the right Select All is All's";
    const std::pair<std::string, std::function<std::shared_ptr<CheckBtn>()>> clicked[] = {
        {"left Select All", [&] { return result->leftCategoryBtn.lock(); }},
        {"right Select All", [&] { return result->rightDetailBtn.lock(); }},
        {"All's box", [&] { return categoryBox(static_cast<int>(screen->allFinder())); }},
    };
    for (const auto& [name, box] : clicked) {
        SCOPED_TRACE(name);
        click(box());
        EXPECT_EQ(ticked(), 2 + 1) << "all but one copy of each group";
        EXPECT_EQ(boxes(), (std::vector<int>{-1, -1, -1}));
        click(box());
        EXPECT_EQ(ticked(), 0);
        EXPECT_EQ(boxes(), (std::vector<int>{0, 0, 0}));
    }
}

// One copy ticked in the outline is ticked in every category that holds its group, and the group is
// mixed; a category row's box ticks that category's groups; the sort pop-up orders the groups.
TEST_F(AlternateDuplicateResultTest, ACopyTickShowsInEveryCategoryAndTheSortOrdersGroups) {
    click(result->leftCategoryBtn.lock());
    if (result->leftCategoryBtn.lock()->state() != 0) click(result->leftCategoryBtn.lock());
    click(rowBox(three[1]));
    for (const auto& category : categories())
        for (const auto& group : category.details)
            if (group->children.size() == 3) {
                EXPECT_EQ(group->state, -1) << category.title;
            }
    EXPECT_EQ(all().state, -1);
    const auto sort = result->sortBtn.lock();
    sort->selectItem(1);  // Size
    result->sortByAction();
    sort->selectItem(5);  // Descending
    result->sortByAction();
    const auto outline = result->detailOutlineView.lock();
    EXPECT_EQ(static_cast<DetailInfo*>(outline->itemAtRow(0).get())->children.size(), 3u);
    sort->selectItem(4);  // Ascending
    result->sortByAction();
    EXPECT_EQ(static_cast<DetailInfo*>(outline->itemAtRow(0).get())->children.size(), 2u);
}

// A search that matches no group empties both lists and keeps the current row; cleared, it shows
// every category again from the first.
TEST_F(AlternateDuplicateResultTest, ASearchMatchingNothingKeepsTheRowUntilCleared) {
    const int rows = result->categoryTableView.lock()->numberOfRows();
    ASSERT_GE(rows, 2);
    result->categoryTableDD->shouldSelectRow(*result->categoryTableView.lock(), rows - 1);
    drainMain();
    ASSERT_EQ(result->currentCategoryIndex(), rows - 1);
    const auto search = result->searchField.lock();
    search->setStringValue("nothing like it");
    result->searchKeyAction();
    EXPECT_EQ(result->categoryTableView.lock()->numberOfRows(), 0);
    EXPECT_EQ(result->detailOutlineView.lock()->numberOfRows(), 0);
    EXPECT_EQ(result->currentCategoryIndex(), rows - 1);
    EXPECT_FALSE(result->leftCategoryBtn.lock()->isEnabled());
    EXPECT_FALSE(result->rightDetailBtn.lock()->isEnabled());
    search->setStringValue("");
    result->searchKeyAction();
    EXPECT_EQ(result->categoryTableView.lock()->numberOfRows(), rows);
    EXPECT_EQ(result->currentCategoryIndex(), 0);
    EXPECT_GT(result->detailOutlineView.lock()->numberOfRows(), 0);
}

// Two identical folders, whose files are two groups of copies too.
class AlternateDuplicateFolderTest : public test::ResultScreenFixture {
protected:
    void SetUp() override {
        DuplicateService::limitSize = 0;
        const std::string tree = ui.root() + "/dups";
        for (const std::string folder : {"docs/f1", "docs/f2"}) {
            folders.push_back(tree + "/" + folder);
            put(folders.back() + "/x.txt", 700, 'x');
            put(folders.back() + "/y.txt", 900, 'y');
        }
        DuplicateService::setScanPath(tree);
        ASSERT_TRUE(open(duplicateFinder));
        click(result->leftCategoryBtn.lock());  // ticks what a clean may take, or unticks it
        if (result->leftCategoryBtn.lock()->state() != 0) click(result->leftCategoryBtn.lock());
    }
    void TearDown() override { DuplicateService::limitSize = 512; }
    int64_t stateOf(const std::string& path) {
        for (const auto& category : categories())
            for (const auto& group : category.details)
                for (const auto& member : group->children)
                    if (member->url.path() == path) return member->state;
        return -2;
    }
    // The box of the copy at `path` in the list shown ("All" from the start), its group opened; a
    // group's own row, which bears its first copy's path, is passed over.
    std::shared_ptr<CheckBtn> copyBox(const std::string& path) {
        const auto outline = result->detailOutlineView.lock();
        for (int row = 0; row < outline->numberOfRows(); ++row) {
            const auto item = outline->itemAtRow(row);
            const auto* node = static_cast<DetailInfo*>(item.get());
            for (const auto& member : node->children)
                if (member->url.path() == path) outline->expandItem(item);
            if (!node->children.empty() || node->url.path() != path) continue;
            for (const auto& view : outline->viewAt(0, row, true)->subviews())
                if (auto box = std::dynamic_pointer_cast<CheckBtn>(view)) return box;
        }
        return nullptr;
    }
    std::vector<std::string> folders;
};

// A folder ticked over the last unticked copy of another group shows that copy going with it, and
// the copy the person had ticked there is unticked and said; an untick of a copy the folder takes is
// taken back and said.
TEST_F(AlternateDuplicateFolderTest, AFolderTickedOverAnotherGroupsLastCopySaysWhatItChanges) {
    const std::string ownX = folders[0] + "/x.txt", innerX = folders[1] + "/x.txt", innerY = folders[1] + "/y.txt";
    click(copyBox(ownX));
    ASSERT_EQ(stateOf(ownX), 1);
    ASSERT_TRUE(asked.empty());
    click(copyBox(folders[1]));
    for (const auto& path : {innerX, innerY}) {
        EXPECT_EQ(stateOf(path), 1) << path;
        EXPECT_EQ(copyBox(path)->state(), 1) << path;
    }
    EXPECT_EQ(stateOf(ownX), 0);
    EXPECT_EQ(copyBox(ownX)->state(), 0);
    EXPECT_EQ(asked, std::vector<std::string>{"One copy you ticked is unticked, so that its group keeps a copy:\n" +
                                              ownX});
    shootResult("AlternateDuplicateResult-FolderOverALastCopy");

    click(copyBox(innerX));
    EXPECT_EQ(stateOf(innerX), 1);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], "A copy inside a ticked folder goes with it and stays ticked: untick the folder to keep the copy.");
}

// A file over 100 MB and one of 6 MB, each in its size band.
class AlternateLargeAndOldResultTest : public test::ResultScreenFixture {
protected:
    void SetUp() override {
        const std::string home = platform::Locations::home();
        film = put(home + "/films/holiday.mkv", 6 * 1024 * 1024, 'z');
        image = home + "/disks/backup.iso";
        put(image, 0);
        fs::resize_file(image, 101 * 1024 * 1024);
        ASSERT_TRUE(open(largeAndOldFiles));
        ASSERT_NE(std::dynamic_pointer_cast<VelmoraCleanLargeAndOldFileDetailViewController>(result), nullptr);
    }
    std::string film, image;
};

// A tick reaches the file the row shows; the clean removes exactly it and rebuilds the bands.
TEST_F(AlternateLargeAndOldResultTest, TickAndCleanRemoveTheFileTheRowShows) {
    ASSERT_EQ(categories()[0].details.size(), 1u);
    ASSERT_EQ(categories()[1].details.size(), 1u);
    click(result->leftCategoryBtn.lock());
    if (result->leftCategoryBtn.lock()->state() != 0) click(result->leftCategoryBtn.lock());
    const auto table = result->categoryTableView.lock();
    result->categoryTableDD->shouldSelectRow(*table, 1);
    drainMain();
    click(rowBox(film));
    EXPECT_EQ(categories()[1].details[0]->state, 1);
    EXPECT_EQ(categories()[0].details[0]->state, 0);
    shootResult("AlternateLargeAndOldResult");
    ASSERT_TRUE(cleanAndWait());
    EXPECT_FALSE(fs::exists(film));
    EXPECT_TRUE(fs::exists(image));
    EXPECT_TRUE(categories()[1].details.empty());
    EXPECT_EQ(categories()[0].details.size(), 1u);
}

}  // namespace
}  // namespace sweepora
