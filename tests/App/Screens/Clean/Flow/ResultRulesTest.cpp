#include "App/Screens/Clean/Flow/ResultRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "App/Model/Kinds.h"
#include "App/Service/Finders/DuplicateMembers.h"
#include "App/Service/Finders/DuplicateService.h"
#include "Platform/System/FolderContents.h"
#include "tests/App/Screens/Clean/Flow/FlowTestSupport.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

using namespace flowtest;

DetailInfoPtr file(const std::string& path, int64_t size, int64_t state = 0, int64_t findex = 0) {
    return DetailInfo::make(
        {.state = state, .findex = findex, .title = path, .size = size, .url = platform::URL::fileURLWithPath(path)});
}

DetailInfoPtr group(int64_t findex, std::vector<DetailInfoPtr> members) {
    int64_t size = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        members[i]->findex = static_cast<int64_t>(i);
        size += members[i]->size;
    }
    return DetailInfo::make({.findex = findex, .title = "group", .size = size, .children = std::move(members)});
}

std::vector<int64_t> states(const DetailInfoPtr& parent) {
    std::vector<int64_t> all;
    for (const auto& child : parent->children) all.push_back(child->state);
    return all;
}

// Large and old files: one node in a size and an age band.
class LargeAndOldRules : public ::testing::Test {
protected:
    void SetUp() override {
        auto& categories = window->feature->categoryInfo;
        categories[0].type = CategoryKind::LargeAndOldFilesBetween5To100;
        categories[1].type = CategoryKind::LargeAndOldFilesOldThan1Year;
        categories[0].details = {shared, onlyBig};
        categories[1].details = {onlyOld, shared};  // the shared file at another position
    }
    std::shared_ptr<FakeWindow> window = windowWith(6, 2);
    DetailInfoPtr shared = file("/h/both.mkv", 7000, 0, 0);
    DetailInfoPtr onlyBig = file("/h/big.iso", 6000, 0, 1);
    DetailInfoPtr onlyOld = file("/h/old.txt", 100, 0, 2);
    ResultRules rules = ResultRules::largeAndOld();
};

TEST_F(LargeAndOldRules, ATickShowsInBothBandsAndCountsOnce) {
    auto& categories = window->feature->categoryInfo;
    // Ticked from the age band, where the row's number is not its place in the size band.
    rules.tickRow(*window, categories[1], *shared, nullptr, 1);
    EXPECT_EQ(shared->state, 1);
    EXPECT_EQ(onlyBig->state, 0);
    EXPECT_EQ(onlyOld->state, 0);
    EXPECT_EQ(categories[0].state, -1);
    EXPECT_EQ(categories[1].state, -1);
    EXPECT_EQ(rules.selectedSize(categories), 7000);

    rules.tickCategory(*window, categories[1], 1);
    EXPECT_EQ(categories[1].state, 1);
    EXPECT_EQ(categories[0].state, -1);  // follows its files: one of them is now ticked twice over
    EXPECT_EQ(rules.selectedSize(categories), 7100);
    rules.tickEverything(*window, 0);
    EXPECT_EQ(rules.selectedSize(categories), 0);
    EXPECT_EQ(categories[0].state, 0);
}

// A node the model no longer holds (a stale row, another window's node) changes nothing.
TEST_F(LargeAndOldRules, ANodeTheModelDoesNotHoldChangesNothing) {
    auto stranger = file("/h/both.mkv", 7000, 0, 0);
    auto& categories = window->feature->categoryInfo;
    rules.tickRow(*window, categories[0], *stranger, nullptr, 1);
    rules.tickItems(*window, categories[0], {stranger}, 1);
    CategoryInfo missing;
    missing.finder = 9;
    rules.tickCategory(*window, missing, 1);
    rules.tickRow(*window, missing, *shared, nullptr, 1);
    for (const auto& node : {shared, onlyBig, onlyOld}) EXPECT_EQ(node->state, 0);
    window->feature.reset();
    rules.tickEverything(*window, 1);
    EXPECT_EQ(FinderResults::keepOneCopy(*window).keptCopies, 0);
}

// Copies on disk, so that the clean's rule finds them as they were listed.
class DuplicateRules : public ::testing::Test {
protected:
    DetailInfoPtr copy(const std::string& name, int64_t size) { return file(dir.write(name, "c"), size); }
    void SetUp() override {
        auto& categories = window->feature->categoryInfo;
        categories[0].title = "All";
        categories[0].details = {copies, folders, inner};
        categories[1].title = "Folder";
        categories[1].details = {folders};
    }
    testsupport::TempDir dir;
    std::shared_ptr<FakeWindow> window = windowWith(7, 2);
    DetailInfoPtr copies = group(0, {copy("a", 3000), copy("b", 3000), copy("c", 3000)});
    DetailInfoPtr inner = group(2, {copy("f1/x", 700), copy("f2/x", 700)});
    DetailInfoPtr folders = group(1, {file(dir / "f1", 1600), file(dir / "f2", 1600)});
    ResultRules rules = ResultRules::duplicates();
};

// Select-all shows the first copy of every group unticked, and the "Selection" counts a copy inside
// a ticked folder with that folder, once.
TEST_F(DuplicateRules, SelectAllLeavesOneCopyAndCountsWhatGoes) {
    rules.tickEverything(*window, 1);
    EXPECT_EQ(states(copies), (std::vector<int64_t>{0, 1, 1}));
    EXPECT_EQ(states(folders), (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(states(inner), (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(copies->state, -1);
    EXPECT_EQ(window->feature->categoryInfo[1].state, -1);
    EXPECT_EQ(rules.selectedSize(window->feature->categoryInfo), 6000 + 1600);
    // a, f1 and f1/x stay.
    EXPECT_EQ(rules.settle(*window).keptCopies, 3);

    // A group ticked whole again still keeps a copy; a kind category's box ticks the same groups.
    rules.tickRow(*window, window->feature->categoryInfo[0], *copies, nullptr, 0);
    rules.tickRow(*window, window->feature->categoryInfo[0], *copies, nullptr, 1);
    EXPECT_EQ(states(copies), (std::vector<int64_t>{0, 1, 1}));
    rules.tickCategory(*window, window->feature->categoryInfo[1], 0);
    EXPECT_EQ(states(folders), (std::vector<int64_t>{0, 0}));
    EXPECT_EQ(rules.settle(*window).keptCopies, 2);  // a; f1/x and f2/x both stay now that f2 does
}

// Keeping a copy leaves a box of whole groups mixed: once its groups are as ticked as their copies
// allow, a click meaning "on" unticks them, so every box cycles. A click that still ticks something
// ticks.
TEST_F(DuplicateRules, ABoxAsTickedAsTheCopiesAllowUnticksAtTheNextClick) {
    auto& categories = window->feature->categoryInfo;
    const auto ticks = [&] {
        return std::vector<std::vector<int64_t>>{states(copies), states(folders), states(inner)};
    };
    const std::vector<std::vector<int64_t>> allowed{{0, 1, 1}, {0, 1}, {0, 1}}, none{{0, 0, 0}, {0, 0}, {0, 0}};
    struct Box {
        std::string name;
        std::function<void(int)> click;
    } boxes[] = {
        {"left select-all", [&](int state) { rules.tickEverything(*window, state); }},
        {"All's box", [&](int state) { rules.tickCategory(*window, categories[0], state); }},
        {"right select-all", [&](int state) { rules.tickItems(*window, categories[0], categories[0].details, state); }},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.name);
        box.click(1);
        EXPECT_EQ(ticks(), allowed);
        EXPECT_EQ(categories[0].state, -1);
        box.click(1);
        EXPECT_EQ(ticks(), none);
        EXPECT_EQ(categories[0].state, 0);
        box.click(1);
        EXPECT_EQ(ticks(), allowed);
        // One copy more unticked by hand: the next click ticks it back.
        rules.tickRow(*window, categories[0], *copies->children[1], copies.get(), 0);
        box.click(1);
        EXPECT_EQ(ticks(), allowed);
        box.click(0);
        EXPECT_EQ(ticks(), none);
    }
    // A group's own row cycles too; a kind category's box over its groups alone.
    rules.tickRow(*window, categories[0], *copies, nullptr, 1);
    rules.tickRow(*window, categories[0], *copies, nullptr, 1);
    EXPECT_EQ(states(copies), (std::vector<int64_t>{0, 0, 0}));
    rules.tickEverything(*window, 1);
    rules.tickCategory(*window, categories[1], 1);
    EXPECT_EQ(ticks(), (std::vector<std::vector<int64_t>>{{0, 1, 1}, {0, 0}, {0, 1}}));
}

// A copy inside a ticked folder shows ticked while the folder is, and only a tick of the person's own
// outlives the folder's; a box over a folder that takes another group's last copy says which ticked
// copy it unticked to keep one.
TEST_F(DuplicateRules, ACopyInsideATickedFolderShowsGoingAndOnlyThePersonsTickOutlivesIt) {
    auto& categories = window->feature->categoryInfo;
    const auto& f2 = *folders->children[1];
    const auto tickCopy = [&](const DetailInfoPtr& group, std::size_t member, int state) {
        return rules.tickRow(*window, categories[0], *group->children[member], group.get(), state);
    };
    EXPECT_TRUE(rules.tickRow(*window, categories[0], f2, folders.get(), 1).empty());
    EXPECT_EQ(states(inner), (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(rules.selectedSize(categories), 1600);
    rules.tickRow(*window, categories[0], f2, folders.get(), 0);
    EXPECT_EQ(states(inner), (std::vector<int64_t>{0, 0}));

    tickCopy(inner, 1, 1);
    rules.tickRow(*window, categories[0], f2, folders.get(), 1);
    rules.tickRow(*window, categories[0], f2, folders.get(), 0);
    EXPECT_EQ(states(inner), (std::vector<int64_t>{0, 1})) << "the person's own tick";
    // Unticked while its folder takes it, the copy stays ticked, and is off once the folder is.
    rules.tickRow(*window, categories[0], f2, folders.get(), 1);
    EXPECT_EQ(tickCopy(inner, 1, 0).takenBack, CleanTexts::TakenBack::goesWithFolder);
    EXPECT_EQ(states(inner), (std::vector<int64_t>{0, 1}));
    rules.tickRow(*window, categories[0], f2, folders.get(), 0);
    EXPECT_EQ(states(inner), (std::vector<int64_t>{0, 0}));

    tickCopy(inner, 0, 1);
    const auto said = rules.tickCategory(*window, categories[1], 1);
    EXPECT_EQ(states(folders), (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(states(inner), (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(said.takenBack, CleanTexts::TakenBack::none);
    EXPECT_EQ(said.unticked, std::vector<std::string>{dir / "f1/x"});
}

// A tick runs on the main thread and hashes no folder: it keeps the first folder that is there. The
// clean itself (off the main thread) checks each folder's contents: the folder that changed since the
// scan is no copy, so the one still as scanned is kept too.
TEST_F(DuplicateRules, ATickReadsNoFolderContentsAndTheCleanChecksThem) {
    for (const auto& member : folders->children)
        DuplicateMembers::recordFolder(*member, *platform::FolderContents::key(member->url.path()));
    dir.write("f1/x", "d");  // changed since the scan, same size
    rules.tickRow(*window, window->feature->categoryInfo[1], *folders, nullptr, 1);
    EXPECT_EQ(states(folders), (std::vector<int64_t>{0, 1}));

    auto cleaned = CleanSelection::detached(window->feature->categoryInfo);
    DuplicateService::keepOneCopy(cleaned, DuplicateMembers::isAsScanned);
    EXPECT_EQ(states(cleaned[0].details[1]), (std::vector<int64_t>{0, 0}));
}

// "Cleaned" is what left the lists, whatever the regrouping drops afterwards: a copy that failed to
// go and the copy left alone in its group are not counted.
TEST_F(DuplicateRules, RemovedBytesAreWhatLeftNotWhatWasTicked) {
    const auto before = CleanSelection::detached(window->feature->categoryInfo);
    auto after = CleanSelection::detached(window->feature->categoryInfo);
    auto& all = after[0].details;
    auto drop = [this](std::vector<DetailInfoPtr>& members, const std::string& name) {
        std::erase_if(members, [&](const DetailInfoPtr& m) { return m->url.path() == dir / name; });
    };
    drop(all[0]->children, "b");
    // f2 went with the copy inside it.
    drop(all[1]->children, "f2");
    drop(all[2]->children, "f2/x");
    EXPECT_EQ(FinderResults::removedBytes(before, after), 3000 + 1600);
    EXPECT_EQ(FinderResults::removedBytes(before, before), 0);
}

// The clean's copy shares what the model shares, and writing it leaves the model alone.
TEST(CleanSelectionDetached, KeepsSharingAndIsIndependent) {
    auto shared = file("/h/x", 10, 1);
    std::vector<CategoryInfo> categories(2);
    categories[0].details = {shared};
    categories[1].details = {shared};
    auto copy = CleanSelection::detached(categories);
    EXPECT_EQ(copy[0].details[0], copy[1].details[0]);
    EXPECT_NE(copy[0].details[0], shared);
    copy[0].details[0]->state = 0;
    EXPECT_EQ(shared->state, 1);
}

}  // namespace
}  // namespace sweepora
