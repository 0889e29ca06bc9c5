#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "App/Screens/Clean/Finders/DuplicateDetailViewController.h"
#include "App/Screens/Clean/Scan/ConcisionScanViewController.h"
#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/Service/Finders/DuplicateService.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

constexpr int duplicateFinder = 7;
constexpr int duplicateTab = 5;

// A fixture home with a three-copy group, a two-copy group and two identical folders, scanned by
// the duplicate finder and shown on its result screen.
class DuplicateRoadTest : public test::CleanWindowFixture {
protected:
    void SetUp() override {
        DuplicateService::limitSize = 0;
        tree = ui.root() + "/dups";
        for (const auto& name : {"a/one.bin", "b/two.bin", "c/three.bin"}) copiesA.push_back(put(name, 'a', 3000));
        for (const auto& name : {"a/photo.jpg", "c/photo copy.jpg"}) copiesB.push_back(put(name, 'b', 2000));
        for (const auto& folder : {"docs/f1", "docs/f2"}) {
            put(std::string(folder) + "/x.txt", 'x', 700);
            put(std::string(folder) + "/y.txt", 'y', 900);
            folders.push_back(tree + "/" + folder);
        }
        DuplicateService::setScanPath(tree);
        ASSERT_NE(openFeature(duplicateFinder), nullptr);
        const auto page = totalPage();
        ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 4; }));
        platform::EventSimulator::click(*page->scanBtn.lock());
        ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
        platform::EventSimulator::click(*page->scanBtn.lock());  // View
        ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == duplicateTab; }));
        result = std::dynamic_pointer_cast<DuplicateDetailViewController>(pages()->child(duplicateTab));
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return result->detailOutlineDD != nullptr; }));
        platform::ModalHost::shared().setHandler([this](const platform::ModalHost::Request& request) {
            if (request.alert) {
                titles.push_back(request.alert->messageText);
                asked.push_back(request.alert->informativeText);
            }
            platform::ModalHost::Answer reply;
            reply.response = platform::alertFirstButtonReturn + answer;
            return std::optional(reply);
        });
    }
    void TearDown() override {
        DuplicateService::limitSize = 512;
        platform::ModalHost::shared().setHandler(nullptr);
    }

    std::string put(const std::string& name, char fill, std::size_t bytes) {
        const std::string path = tree + "/" + name;
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << std::string(bytes, fill);
        return path;
    }
    const CategoryInfo& all() {
        const auto& categories = link()->featureInfo()->categoryInfo;
        return categories[static_cast<std::size_t>(result->allFinder())];
    }
    DetailInfoPtr groupOf(const std::string& path) {
        for (const auto& group : all().details)
            for (const auto& member : group->children)
                if (member->url.path() == path) return group;
        return nullptr;
    }
    // The member row's box on the screen, its group opened.
    std::shared_ptr<CheckBtn> boxOf(const std::string& path) {
        const auto outline = result->detailOutlineView.lock();
        const auto group = groupOf(path);
        if (!group) return nullptr;
        outline->expandItem(group);
        for (int row = 0; row < outline->numberOfRows(); ++row) {
            auto* node = static_cast<DetailInfo*>(outline->itemAtRow(row).get());
            if (!node->children.empty() || node->url.path() != path) continue;
            auto cell = std::dynamic_pointer_cast<DetailDetailCellView>(outline->viewAt(0, row, true));
            return cell ? cell->checkBtn.lock() : nullptr;
        }
        return nullptr;
    }
    int64_t stateOf(const std::string& path) {
        for (const auto& member : groupOf(path)->children)
            if (member->url.path() == path) return member->state;
        return -2;
    }
    void selectAll() {
        const auto box = result->leftCategoryBtn.lock();
        box->setState(0);
        platform::EventSimulator::click(*box);
        drainMain();
    }
    void clickBox(const std::string& path) {
        const auto box = boxOf(path);
        ASSERT_NE(box, nullptr) << path;
        platform::EventSimulator::click(*box);
        drainMain();
    }
    void cleanAndWait() {
        answer = 0;
        platform::EventSimulator::click(*result->cleanBtn.lock());
        ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    }
    std::string text(const std::weak_ptr<platform::TextField>& field) { return field.lock()->stringValue(); }

    std::string tree;
    std::vector<std::string> copiesA, copiesB, folders;
    std::vector<std::string> titles, asked;  // of every alert
    long answer = 0;  // the button the confirmation gets
    std::shared_ptr<DuplicateDetailViewController> result;
};

// Select-all shows the copy that stays unticked, the confirmation counts the kept copies, the clean
// leaves exactly those, and the regrouped screen cleans again without taking a group's last copy.
TEST_F(DuplicateRoadTest, SelectAllCleanKeepsOneCopyOfEveryGroupTwice) {
    // The folders' files are copies of each other too: five groups.
    ASSERT_EQ(all().details.size(), 5u) << [&] {
        std::string members;
        for (const auto& group : all().details) {
            for (const auto& member : group->children) members += " " + member->url.path();
            members += "\n";
        }
        return members;
    }();
    ASSERT_NE(groupOf(copiesA[0]), nullptr);
    ASSERT_NE(groupOf(folders[0]), nullptr);
    shoot("DuplicateResult");

    selectAll();
    // The first copy of every group shows unticked: that one stays.
    EXPECT_EQ(stateOf(copiesA[0]), 0);
    EXPECT_EQ(stateOf(copiesA[1]), 1);
    EXPECT_EQ(stateOf(copiesB[0]), 0);
    EXPECT_EQ(stateOf(folders[0]), 0);
    EXPECT_EQ(groupOf(copiesA[0])->state, -1);
    EXPECT_EQ(boxOf(copiesA[0])->state(), 0);
    EXPECT_EQ(boxOf(copiesA[2])->state(), 1);
    // What is shown ticked is what goes: 3000 * 2 + 2000 + the folder.
    EXPECT_EQ(text(result->cleanSizeTextField), "Selection " + ByteCount::fileText(6000 + 2000 + 1600));
    shoot("DuplicateResult-SelectAll");

    // Keep the third copy of the first group too.
    const auto third = boxOf(copiesA[2]);
    ASSERT_NE(third, nullptr);
    platform::EventSimulator::click(*third);
    drainMain();
    EXPECT_EQ(stateOf(copiesA[2]), 0);
    EXPECT_EQ(text(result->cleanSizeTextField), "Selection " + ByteCount::fileText(3000 + 2000 + 1600));

    cleanAndWait();
    ASSERT_EQ(asked.size(), 1u);
    // a1 and a3, b1, f1 and the two files of f1.
    EXPECT_NE(asked[0].find("Copies kept: 6."), std::string::npos) << asked[0];
    EXPECT_TRUE(fs::exists(copiesA[0]));
    EXPECT_FALSE(fs::exists(copiesA[1]));
    EXPECT_TRUE(fs::exists(copiesA[2]));
    EXPECT_TRUE(fs::exists(copiesB[0]));
    EXPECT_FALSE(fs::exists(copiesB[1]));
    EXPECT_TRUE(fs::exists(folders[0]));
    EXPECT_FALSE(fs::exists(folders[1]));
    EXPECT_EQ(text(result->cleanSizeTextField), "Cleaned " + ByteCount::fileText(3000 + 2000 + 1600));
    // Regrouped from what is left: only the first group still has two copies, sized from them.
    ASSERT_EQ(all().details.size(), 1u);
    EXPECT_EQ(all().details[0]->children.size(), 2u);
    EXPECT_EQ(all().details[0]->size, 6000);
    EXPECT_EQ(all().size, 6000);
    EXPECT_EQ(result->detailOutlineView.lock()->numberOfRows() >= 1, true);
    shoot("DuplicateResult-Cleaned");

    // Second clean on the regrouped screen: select-all keeps the first copy again.
    selectAll();
    EXPECT_EQ(stateOf(copiesA[0]), 0);
    EXPECT_EQ(stateOf(copiesA[2]), 1);
    cleanAndWait();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].find("Copies kept: 1."), std::string::npos) << asked[1];
    EXPECT_TRUE(fs::exists(copiesA[0]));
    EXPECT_FALSE(fs::exists(copiesA[2]));
    EXPECT_TRUE(fs::exists(copiesB[0]));
    EXPECT_TRUE(fs::exists(folders[0]));
    EXPECT_EQ(text(result->cleanSizeTextField), "Cleaned " + ByteCount::fileText(3000));
    EXPECT_TRUE(all().details.empty());
    EXPECT_EQ(result->detailOutlineView.lock()->numberOfRows(), 0);
    // Drawn again in a changed language or look, it says the selection again.
    result->setView();
    EXPECT_EQ(text(result->cleanSizeTextField), "Selection " + ByteCount::fileText(0));
}

// A copy inside a ticked folder goes with it, so it shows ticked and an untick of its box is taken
// back; a copy whose tick would leave its group none stays off. Each box taken back says why, and
// the count of kept copies is what the clean keeps.
TEST_F(DuplicateRoadTest, ACopyGoingWithATickedFolderShowsGoingAndATickTakenBackSaysWhy) {
    selectAll();
    const std::string keptX = folders[0] + "/x.txt", goingX = folders[1] + "/x.txt";
    ASSERT_EQ(stateOf(folders[0]), 0);
    ASSERT_EQ(stateOf(folders[1]), 1);
    ASSERT_EQ(stateOf(keptX), 0);
    ASSERT_EQ(stateOf(goingX), 1);
    clickBox(goingX);
    EXPECT_EQ(stateOf(goingX), 1);
    EXPECT_EQ(boxOf(goingX)->state(), 1);
    EXPECT_EQ(titles, std::vector<std::string>{"Goes With Its Folder"});
    EXPECT_EQ(asked, std::vector<std::string>{
                         "A copy inside a ticked folder goes with it and stays ticked: untick the folder to keep the copy."});

    clickBox(keptX);
    EXPECT_EQ(stateOf(keptX), 0);
    EXPECT_EQ(boxOf(keptX)->state(), 0);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(titles[1], "One Copy Stays");
    EXPECT_EQ(asked[1],
              "This copy stays unticked: every other copy of its group goes with what is ticked, a folder "
              "that holds one too, and a clean never removes every copy of a group.");

    cleanAndWait();
    ASSERT_EQ(asked.size(), 3u);
    // One copy of each of the five groups: a1, b1, f1, and f1's x and y.
    EXPECT_NE(asked[2].find("Copies kept: 5."), std::string::npos) << asked[2];
    EXPECT_TRUE(fs::exists(keptX));
    EXPECT_FALSE(fs::exists(goingX));
    EXPECT_TRUE(fs::exists(folders[0]));
    EXPECT_FALSE(fs::exists(folders[1]));
}

// A folder ticked while it holds the last unticked copy of another group: the copy there shows
// going with it, and the copy of that group the person had ticked is unticked so that the group
// keeps it, which is said by its path. Unticked, the folder takes its copies' ticks with it; ticked
// again, the clean takes the folder whole and keeps what the boxes show.
TEST_F(DuplicateRoadTest, AFolderTickedOverAnotherGroupsLastCopySaysTheCopyItUnticks) {
    const std::string ownX = folders[0] + "/x.txt", innerX = folders[1] + "/x.txt", innerY = folders[1] + "/y.txt";
    for (const auto& group : all().details)
        for (const auto& member : group->children) ASSERT_EQ(member->state, 0) << member->url.path();
    clickBox(ownX);
    ASSERT_EQ(stateOf(ownX), 1);
    ASSERT_TRUE(asked.empty());

    clickBox(folders[1]);
    EXPECT_EQ(stateOf(folders[1]), 1);
    for (const auto& path : {innerX, innerY}) {
        EXPECT_EQ(stateOf(path), 1) << path;
        EXPECT_EQ(boxOf(path)->state(), 1) << path;
    }
    EXPECT_EQ(stateOf(ownX), 0);
    EXPECT_EQ(boxOf(ownX)->state(), 0);
    EXPECT_EQ(titles, std::vector<std::string>{"One Copy Stays"});
    EXPECT_EQ(asked, std::vector<std::string>{"One copy you ticked is unticked, so that its group keeps a copy:\n" +
                                              ownX});
    EXPECT_EQ(text(result->cleanSizeTextField), "Selection " + ByteCount::fileText(1600));
    shoot("DuplicateResult-FolderOverALastCopy");

    clickBox(folders[1]);
    for (const auto& path : {innerX, innerY, ownX}) EXPECT_EQ(stateOf(path), 0) << path;
    EXPECT_EQ(text(result->cleanSizeTextField), "Selection " + ByteCount::fileText(0));
    clickBox(folders[1]);
    EXPECT_EQ(asked.size(), 1u) << "nothing more of the person's was unticked";

    cleanAndWait();
    ASSERT_EQ(asked.size(), 2u);
    // f1 and its x and y.
    EXPECT_NE(asked[1].find("Copies kept: 3."), std::string::npos) << asked[1];
    EXPECT_FALSE(fs::exists(folders[1]));
    EXPECT_TRUE(fs::exists(ownX));
    EXPECT_TRUE(fs::exists(folders[0] + "/y.txt"));
    for (const auto& path : copiesA) EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(text(result->cleanSizeTextField), "Cleaned " + ByteCount::fileText(1600));
}

// After a search that matches nothing no category is current, yet the left select-all still ticks
// every group (each keeping its copy), while the right one reads off; the screen, whose header names
// no category, is drawn anew as at any other time.
TEST_F(DuplicateRoadTest, ASearchThatMatchesNothingLeavesSelectAllAndTheLookWorking) {
    EXPECT_TRUE(result->detailNameTextField.expired());
    EXPECT_TRUE(result->detailDescTextField.expired());
    const auto search = result->searchField.lock();
    search->setStringValue("no such copy");
    result->searchKeyAction();
    ASSERT_EQ(result->currentCategoryIndex(), -1);
    selectAll();
    for (const auto& group : all().details) {
        std::size_t ticked = 0;
        for (const auto& member : group->children) ticked += member->state == 1 ? 1 : 0;
        EXPECT_EQ(ticked, group->children.size() - 1) << group->children[0]->url.path();
    }
    EXPECT_EQ(result->rightDetailBtn.lock()->state(), 0);
    EXPECT_EQ(text(result->rightDetailSelectTextField), "Select All");
    EXPECT_EQ(text(result->cleanSizeTextField), "Selection " + ByteCount::fileText(6000 + 2000 + 1600));
    result->homeBtn.lock()->toolTip.clear();
    result->SwitchLanguage();
    EXPECT_EQ(result->homeBtn.lock()->toolTip, "Back to Home");
}

// From the confirmation to the end of a clean, Clean and every box are off and a second clean is
// refused; a declined confirmation removes nothing.
TEST_F(DuplicateRoadTest, NoSecondCleanWhileOneRunsAndCancelRemovesNothing) {
    selectAll();
    answer = 1;
    platform::EventSimulator::click(*result->cleanBtn.lock());
    drainMain();
    EXPECT_FALSE(result->session().isBusy());
    for (const auto& path : copiesA) EXPECT_TRUE(fs::exists(path));

    answer = 0;
    result->cleanAction();
    ASSERT_TRUE(result->session().isBusy());
    EXPECT_FALSE(result->cleanBtn.lock()->isEnabled());
    EXPECT_FALSE(result->leftCategoryBtn.lock()->isEnabled());
    EXPECT_FALSE(result->session().clean());
    // A tick sent anyway changes nothing.
    result->leftCategoryBtn.lock()->setState(0);
    result->leftCategoryAction();
    EXPECT_EQ(stateOf(copiesA[1]), 1);
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(fs::exists(copiesA[0]));
    EXPECT_FALSE(fs::exists(copiesA[1]));
}

// A ticked copy given another file at its name since the scan is no copy: Clean unticks it and says
// so with what the clean left, also when it was all that was ticked.
TEST_F(DuplicateRoadTest, ATickedCopyThatChangedSinceTheScanIsSaidKept) {
    const auto tickAndReplace = [this](const std::vector<std::string>& ticked, const std::string& replaced) {
        for (const auto& path : ticked) platform::EventSimulator::click(*boxOf(path));
        drainMain();
        fs::rename(put("new.bin", 'n', static_cast<std::size_t>(fs::file_size(replaced))), replaced);
    };
    tickAndReplace({copiesB[1]}, copiesB[1]);
    cleanAndWait();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find("Are you sure"), std::string::npos) << asked[0];
    EXPECT_NE(asked[1].find("\nphoto copy.jpg: It changed on disk since the scan."), std::string::npos) << asked[1];
    for (const auto& path : copiesB) EXPECT_TRUE(fs::exists(path)) << path;

    asked.clear();
    tickAndReplace({copiesA[1], copiesA[2]}, copiesA[2]);
    cleanAndWait();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find("Are you sure"), std::string::npos) << asked[0];
    EXPECT_NE(asked[1].find("\nthree.bin: It changed on disk since the scan."), std::string::npos) << asked[1];
    EXPECT_FALSE(fs::exists(copiesA[1]));
    for (const auto& path : {copiesA[0], copiesA[2], copiesB[0], copiesB[1]}) EXPECT_TRUE(fs::exists(path)) << path;
}

// Copies rewritten in place after the ticks, their length and modification time kept: the
// confirmation names each, a ticked one stays, and a group whose unticked copy changed keeps its
// ticked copy (the last unchanged one), each said with why.
TEST_F(DuplicateRoadTest, TheConfirmationNamesTheCopiesChangedSinceTheScan) {
    platform::EventSimulator::click(*boxOf(copiesB[1]));
    platform::EventSimulator::click(*boxOf(copiesA[1]));
    drainMain();
    ASSERT_EQ(stateOf(copiesB[1]), 1);
    ASSERT_EQ(stateOf(copiesA[1]), 1);
    ASSERT_TRUE(testsupport::rewriteInPlace(copiesB[0], 100, "edited"));
    ASSERT_TRUE(testsupport::rewriteInPlace(copiesA[1], 100, "edited"));
    cleanAndWait();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find("\n\n2 copies changed on disk or are gone since the scan and count as no copy:\n" + copiesA[1] + "\n" +
                            copiesB[0]),
              std::string::npos)
        << asked[0];
    EXPECT_NE(asked[1].find("\ntwo.bin: It changed on disk since the scan."), std::string::npos) << asked[1];
    EXPECT_NE(asked[1].find("\nphoto copy.jpg: Every copy of it you left unticked changed on disk or is gone since "
                            "the scan."),
              std::string::npos)
        << asked[1];
    for (const auto& path : {copiesA[0], copiesA[1], copiesA[2], copiesB[0], copiesB[1]})
        EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(text(result->cleanSizeTextField), "Cleaned " + ByteCount::fileText(0));
}

// While the screen is shown the window's top bar is put away and the logo stands on the screen;
// back on the scan page the bar is there again.
TEST_F(DuplicateRoadTest, PutsTheTopBarAwayWhileShownAndShowsTheLogo) {
    checkTopBarAndLogo(duplicateTab, [&] { platform::EventSimulator::click(*totalPage()->scanBtn.lock()); });
}

}  // namespace
}  // namespace sweepora
