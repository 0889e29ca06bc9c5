/*
 * Checks what a clean removes from disk, what it asks the helper to remove, and what tree it hands
 * back. Most tests build categories of nodes, start a clean with a Receiver, wait for its finish
 * and compare files, titles and positions. Nodes the user may modify are removed in process; the
 * others go through the main XPCUtil to a FakeBroker, whose answer decides whether they leave the
 * tree. A test that expects helper work must install its broker before the clean starts. The last
 * tests drive CleanRoads and XPCUtil directly.
 */
#include <atomic>
#include <filesystem>
#include <map>
#include <thread>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/Clean/CleanRoads.h"
#include "App/Service/Clean/CleanServices.h"
#include "App/Service/Clean/MultipleCleanService.h"
#include "App/Service/Clean/RemovalFailure.h"
#include "App/Service/Finders/DuplicateMembers.h"
#include "Platform/System/FolderContents.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/App/Service/Clean/CleanTestSupport.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using cleantest::FakeBroker;
using cleantest::Folders;
using cleantest::Receiver;
using sweepora::CategoryInfo;
using sweepora::CleanServices;
using sweepora::DetailInfo;
using sweepora::DetailInfoPtr;
using sweepora::MultipleCleanService;
using sweepora::XPCUtil;
using testing::ElementsAre;
using testing::FloatNear;
using testing::IsEmpty;

// Builds a tree node whose title is the last part of its path. State is 1 for ticked and 0 for
// unticked; a partly ticked parent needs -1 set by hand. Every node has size 10, so a recomputed
// parent size tells how many children it counted: two children give 20. With userMay false, a
// ticked node takes the helper's road.
DetailInfoPtr node(const std::string& path, std::int64_t findex, bool ticked, bool userMay = true,
                   std::vector<DetailInfoPtr> children = {}) {
    return DetailInfo::make({.state = ticked ? 1 : 0,
                             .findex = findex,
                             .title = fs::path(path).filename().string(),
                             .size = 10,
                             .url = platform::URL::fileURLWithPath(path),
                             .canModify = userMay,
                             .children = std::move(children)});
}

// The finder number is the category's position and becomes the first index sent to the helper for
// an entry, as in {1, 2} for category 1.
CategoryInfo category(std::int64_t finder, std::vector<DetailInfoPtr> details,
                      sweepora::CategoryKind type = sweepora::CategoryKind::Clean) {
    CategoryInfo made;
    made.finder = finder;
    made.type = type;
    made.details = std::move(details);
    return made;
}

// Joins title and position, so that one comparison checks both which nodes stayed and how they are
// numbered: "b@0" is b at position 0.
std::vector<std::string> titles(const std::vector<DetailInfoPtr>& nodes) {
    std::vector<std::string> result;
    for (const auto& each : nodes) result.push_back(each->title + "@" + std::to_string(each->findex));
    return result;
}

class CleanServicesTest : public testing::Test {
protected:
    // Replaces the process-wide XPCUtil, so a later call in the same test takes the place of the
    // earlier broker. The answers often capture the test's locals by reference, so those must live
    // until the clean has finished.
    void useBroker(FakeBroker::Answer answer) {
        broker = std::make_shared<FakeBroker>(std::move(answer));
        XPCUtil::setMain(XPCUtil::make("Sweepora", broker->connector(broker)));
    }
    // Clears the shared XPCUtil so that the next test does not reach this test's broker.
    void TearDown() override { XPCUtil::setMain(nullptr); }

    testsupport::TempDir dir;
    std::shared_ptr<FakeBroker> broker;
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
};

TEST_F(CleanServicesTest, InProcessCleanRemovesOnlyTickedItemsAndRenumbersWhatStays) {
    auto a = dir.write("a", "a"), b = dir.write("b", "b"), c = dir.write("c", "c");
    auto kept = dir.write("app/kept", "k"), gone = dir.write("app/gone", "g");
    auto parent = node(dir / "app", 3, false, true, {node(kept, 0, false), node(gone, 1, true)});
    // The parent is unticked while one of its children is ticked: the folder itself stays and just
    // that child goes.
    CleanServices::cleanModule(2, {category(0, {node(a, 0, true), node(b, 1, false), node(c, 2, true), parent})}, receiver);

    ASSERT_TRUE(receiver->waitForFinish());
    EXPECT_EQ(receiver->finishes, 1);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(c));
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(b));
    EXPECT_TRUE(fs::exists(kept));
    // The receiver hears of removed items as file URL strings, not plain paths, in the order of
    // the tree.
    EXPECT_THAT(receiver->paths, ElementsAre(platform::URL::fileURLWithPath(a).absoluteString(),
                                             platform::URL::fileURLWithPath(c).absoluteString(),
                                             platform::URL::fileURLWithPath(gone).absoluteString()));
    // With no helper work, the in-process road fills the whole indicator; it fills half when both
    // roads run.
    EXPECT_THAT(receiver->percentTotal, FloatNear(1.0f, 1e-5f));
    ASSERT_EQ(receiver->categories.size(), 1u);
    // Removing a at 0 and c at 2 closes the gaps: b moves from 1 to 0 and app from 3 to 1.
    EXPECT_THAT(titles(receiver->categories[0].details), ElementsAre("b@0", "app@1"));
    EXPECT_THAT(titles(receiver->categories[0].details[1]->children), ElementsAre("kept@0"));
}

// The clean that takes items whole: a folder ticked whole goes with what it did not list; one ticked
// in part loses only its ticked files, on either road (the helper here removes what it is asked).
TEST_F(CleanServicesTest, AnItemTickedWholeGoesWholeAndOneTickedInPartLosesOnlyItsTickedChildren) {
    const std::string whole = dir / "whole", mine = dir / "mine", theirs = dir / "theirs";
    // The second file exists on disk but has no node in the tree, so it can vanish only if the
    // folder is removed as a whole.
    const auto listed = dir.write("whole/listed", "l"), unlisted = dir.write("whole/unlisted", "u");
    const auto mineTicked = dir.write("mine/ticked", "t"), mineKept = dir.write("mine/kept", "k");
    const auto theirsTicked = dir.write("theirs/ticked", "t"), theirsKept = dir.write("theirs/kept", "k");
    std::vector<std::string> asked;
    useBroker(cleantest::answerDelete([&](const std::string& path) -> std::int64_t {
        asked.push_back(path);
        fs::remove_all(path);
        return 1;
    }));
    auto partly = [](const std::string& folder, std::int64_t findex, const std::string& ticked, const std::string& kept,
                     bool userMay) {
        // The children carry the folder's rights, so the ticked file in "theirs" goes to the
        // helper while the one in "mine" is removed in process.
        auto made = node(folder, findex, false, userMay, {node(ticked, 0, true, userMay), node(kept, 1, false, userMay)});
        // Marks the folder as partly ticked, which node() cannot express. This state is what makes
        // the clean go down to the children instead of taking the folder.
        made->state = -1;
        return made;
    };
    auto wholly = node(whole, 0, true, true, {node(listed, 0, true)});
    CleanServices::cleanWholeItems(
        8,
        {category(0, {wholly, partly(mine, 1, mineTicked, mineKept, true), partly(theirs, 2, theirsTicked, theirsKept, false)})},
        receiver);

    ASSERT_TRUE(receiver->waitForFinish());
    EXPECT_FALSE(fs::exists(whole));
    EXPECT_FALSE(fs::exists(mineTicked));
    EXPECT_FALSE(fs::exists(theirsTicked));
    EXPECT_TRUE(fs::exists(mineKept));
    EXPECT_TRUE(fs::exists(theirsKept));
    // The helper is asked for one file. The folder around it is not sent, and the other two items
    // never leave the in-process road.
    EXPECT_THAT(asked, ElementsAre(theirsTicked));
    ASSERT_EQ(receiver->categories.size(), 1u);
    // The wholly ticked folder at 0 is gone, so the others move from 1 and 2 to 0 and 1; in each,
    // the kept file moves from 1 to 0.
    EXPECT_THAT(titles(receiver->categories[0].details), ElementsAre("mine@0", "theirs@1"));
    for (const auto& folder : receiver->categories[0].details)
        EXPECT_THAT(titles(folder->children), ElementsAre("kept@0"));
}

TEST_F(CleanServicesTest, ATrashedItemLeavesWithItsTrashRecordOnEitherRoad) {
    // A trashed item lies in files and its record in info, under the same name with .trashinfo
    // added. The second item has a record but no file here, since the helper's answer alone
    // settles whether it went.
    const std::string mine = dir.write("Trash/files/mine", "m"), theirs = dir / "Trash/files/theirs";
    const std::string mineRecord = dir.write("Trash/info/mine.trashinfo", "[Trash Info]\n");
    const std::string theirsRecord = dir.write("Trash/info/theirs.trashinfo", "[Trash Info]\n");
    const std::string keptRecord = dir.write("Trash/info/kept.trashinfo", "[Trash Info]\n");
    dir.write("Trash/files/kept", "k");
    // This answer deletes nothing; it merely reports success for the one path. The record checked
    // below is therefore removed by the service itself and not by the helper.
    useBroker(cleantest::answerDelete([&](const std::string& path) -> std::int64_t { return path == theirs ? 1 : 4; }));
    CleanServices::cleanModule(
        5, {category(0, {node(mine, 0, true), node(theirs, 1, true, false), node(dir / "Trash/files/kept", 2, false)})},
        receiver);

    ASSERT_TRUE(receiver->waitForFinish());
    EXPECT_FALSE(fs::exists(mine));
    EXPECT_FALSE(fs::exists(mineRecord));
    EXPECT_FALSE(fs::exists(theirsRecord));
    EXPECT_TRUE(fs::exists(keptRecord));
    EXPECT_THAT(titles(receiver->categories[0].details), ElementsAre("kept@0"));
}

TEST_F(CleanServicesTest, OnlyEntriesTheHelperAnsweredWithSuccessLeaveTheModel) {
    // None of these three is created on disk: what becomes of their nodes rests on the helper's
    // code for each path, not on whether a file exists.
    const std::string done = dir / "root/done", failed = dir / "root/failed", unanswered = dir / "root/unanswered";
    // Code 1 is success and 4 a failure. Code 0 makes the fake leave the path out of its answer,
    // so both kinds of silence and refusal are covered in one request.
    useBroker(cleantest::answerDelete([&](const std::string& path) -> std::int64_t {
        if (path == done) return 1;
        if (path == failed) return 4;
        return 0;  // missing from the answer
    }));
    auto mine = dir.write("mine", "m");
    CleanServices::cleanModule(
        5, {category(0, {node(mine, 0, true), node(done, 1, true, false), node(failed, 2, true, false), node(unanswered, 3, true, false)})},
        receiver);

    ASSERT_TRUE(receiver->waitForFinish());
    EXPECT_EQ(receiver->finishes, 1);
    // The nodes at 0 and 1 leave, so failed moves from 2 to 0 and unanswered from 3 to 1.
    EXPECT_THAT(titles(receiver->categories[0].details), ElementsAre("failed@0", "unanswered@1"));
    // What stayed is told, each with why: never folded into a success.
    EXPECT_EQ(receiver->reasons(),
              (std::map<std::string, std::string>{{failed, "It could not be read or removed."},
                                                  {unanswered, "The helper gave no answer for it."}}));
    // The question is put once, for the three helper items together; the item removed in process
    // is not counted.
    EXPECT_THAT(receiver->askedForHelper, ElementsAre(sweepora::HelperItems{.system = 3}));
    // Both roads ran, so the in-process road fills half of the indicator.
    EXPECT_THAT(receiver->percentTotal, FloatNear(0.5f, 1e-5f));
    // One connection to the service carries the whole clean, however many items it holds.
    EXPECT_THAT(broker->serviceNames, ElementsAre("com.velmora.Sweepora.XPCService"));
}

// The question before the helper's road counts apart what is the system's and what is the person's
// own yet goes there all the same (a language folder of theirs, which that kind always sends).
TEST_F(CleanServicesTest, TheHelpersItemsAreCountedByOwner) {
    useBroker(cleantest::answerDelete([](const std::string&) -> std::int64_t { return 1; }));
    const auto theirs = dir.write("theirs", "t"), alsoTheirs = dir.write("also-theirs", "a"),
               own = dir.write("own", "o");
    // Giving a file to another owner needs root, so the test stops here when it lacks that right.
    // The third file keeps the running user as its owner.
    for (const auto& path : {theirs, alsoTheirs}) ASSERT_EQ(::lchown(path.c_str(), 4242, 4242), 0) << path;
    // All three nodes are marked as not modifiable, so all go to the helper; the owner on disk
    // alone splits them into two of the system's and one of the person's own.
    CleanServices::cleanModule(
        5, {category(0, {node(theirs, 0, true, false), node(alsoTheirs, 1, true, false), node(own, 2, true, false)})},
        receiver);

    ASSERT_TRUE(receiver->waitForFinish());
    EXPECT_THAT(receiver->askedForHelper, ElementsAre(sweepora::HelperItems{.system = 2, .own = 1}));
}

TEST_F(CleanServicesTest, EveryHelperItemStaysWhenTheRoadFails) {
    // Each case breaks the helper's road at another point and names the reason expected for both
    // items. Permission is given unless the case says otherwise, so just the last one declines.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::string reason;
        bool allowed = true;
    };
    const std::string unreachable = "The helper could not be reached.";
    const std::vector<Case> cases{
        {"install failure",
         [&] {
             // The broker answers with an error code, and the receiver must get the readable
             // reason that belongs to it rather than the code.
             useBroker([](const cleantest::Folders&, std::int64_t, std::int64_t moduleIndex,
                          sweepora::DeleteFilesProgressProtocol& app, platform::Connection&) { app.installFail("1021", moduleIndex); });
         },
         "Lumivex is stopping without making any changes."},
        {"broker gone mid-request",
         [&] {
             // The connection dies before any answer. The clean must still finish, otherwise the
             // wait below would time out.
             useBroker([](const cleantest::Folders&, std::int64_t, std::int64_t, sweepora::DeleteFilesProgressProtocol&,
                          platform::Connection& connection) { connection.invalidate(); });
         },
         unreachable},
        {"no broker", [&] { XPCUtil::setMain(XPCUtil::make("Sweepora", [](const std::string&) { return nullptr; })); },
         unreachable},
        {"unknown product key", [&] { XPCUtil::setMain(XPCUtil::make("Lumivex", nullptr)); }, unreachable},
        {"installing the helper declined",
         [&] {
             // Declining comes before any request, so a call that arrives at this broker fails the
             // test.
             useBroker([](const cleantest::Folders&, std::int64_t, std::int64_t, sweepora::DeleteFilesProgressProtocol&,
                          platform::Connection&) { ADD_FAILURE() << "nothing may reach the broker"; });
         },
         "You did not allow the helper to be installed.", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.setUp();
        // A fresh receiver per case keeps the reasons and categories of one case out of the next.
        auto seen = std::make_shared<Receiver>();
        seen->helperAllowed = test.allowed;
        CleanServices::cleanModule(1, {category(0, {node(dir / "r1", 0, true, false), node(dir / "r2", 1, true, false)})}, seen);
        ASSERT_TRUE(seen->waitForFinish());
        EXPECT_THAT(titles(seen->categories[0].details), ElementsAre("r1@0", "r2@1"));
        EXPECT_EQ(seen->reasons(),
                  (std::map<std::string, std::string>{{dir / "r1", test.reason}, {dir / "r2", test.reason}}));
        // Lets the request leave the pending list before the next case replaces the main XPCUtil.
        EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([] { return XPCUtil::main()->pendingRequests() == 0; },
                                                           std::chrono::seconds(10)));
    }
}

// This binary runs as a brand whose language clean drops an application once all its packs went.
class LanguageDroppingBrand : public testing::Environment {
public:
    // Runs once before the first test and makes a small bundle the main one. Its Info.plist
    // carries the Company value that selects the brand's behaviour, so the setting holds for every
    // test in this binary.
    void SetUp() override {
        const std::string bundle = dir_ / "Brand.app";
        dir_.write("Brand.app/Contents/Info.plist",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<plist version=\"1.0\"><dict><key>Company</key><string>ostrelle</string></dict></plist>\n");
        platform::Bundle::setMainBundlePath(bundle);
    }

private:
    // Lives as long as the environment object, so the bundle's files stay on disk while the tests
    // run.
    testsupport::TempDir dir_;
};
// Registration happens while globals are initialised, before the tests are started. GoogleTest
// takes ownership of the object, so nothing here deletes it.
const testing::Environment* const languageDroppingBrand = testing::AddGlobalTestEnvironment(new LanguageDroppingBrand);

TEST_F(CleanServicesTest, AnApplicationWhoseLanguagePacksAllWentLeavesTheLocalizationList) {
    struct Case {
        const char* title;
        std::int64_t lastCode;
        std::vector<std::string> details;
        std::vector<std::string> children;  // of the application, when it stays
    };
    const std::vector<Case> cases{
        {"Localization", 1, {}, {}},
        {"Localization", 3, {"App.app@0"}, {"fr.lproj@0"}},
        {"Languages", 1, {"App.app@0"}, {}},  // the rule holds for the Localization category only
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.title) + " " + std::to_string(test.lastCode));
        const std::string root = dir / "Apps/App.app/Contents/Resources";
        // Two packs always succeed; the code for fr.lproj varies by case and decides whether all
        // packs went.
        useBroker(cleantest::answerDelete(
            [&](const std::string& path) { return path == root + "/fr.lproj" ? test.lastCode : std::int64_t{1}; }));
        auto app = node(dir / "Apps/App.app", 0, true, false,
                        {node(root + "/de.lproj", 0, true, false), node(root + "/es.lproj", 1, true, false),
                         node(root + "/fr.lproj", 2, true, false)});
        std::vector<CategoryInfo> categories;
        // Four empty categories put the tested one at position 4. They come back empty rather than
        // being dropped, which is why the result is read at index 4.
        for (std::int64_t finder = 0; finder < 4; ++finder) categories.push_back(category(finder, {}));
        categories.push_back(category(4, {app}));
        categories.back().title = test.title;
        auto seen = std::make_shared<Receiver>();
        CleanServices::cleanModule(0, categories, seen);

        ASSERT_TRUE(seen->waitForFinish());
        const auto& kept = seen->categories.at(4).details;
        // With code 1 all three packs leave and the application follows. With code 3 fr.lproj
        // stays, moves from 2 to 0 and keeps its application. Under the title Languages the
        // application stays even with no packs left.
        EXPECT_EQ(titles(kept), test.details);
        // The first case leaves no application, so there is no node whose children could be
        // compared.
        if (!kept.empty()) {
            EXPECT_EQ(titles(kept[0]->children), test.children);
        }
    }
}

TEST_F(CleanServicesTest, DuplicateCleanKeepsOneCopyOfAGroupTickedWhole) {
    auto first = dir.write("dup/1", "x"), second = dir.write("dup/2", "x"), third = dir.write("dup/3", "x");
    auto p1 = dir.write("pair/1", "y"), p2 = dir.write("pair/2", "y"), p3 = dir.write("pair/3", "y");
    // Every copy is ticked, which would leave none. The clean must spare one, and the checks below
    // expect it to be the first.
    auto whole = node(dir / "dup", 0, true, true, {node(first, 0, true), node(second, 1, true), node(third, 2, true)});
    // The unticked second copy already stays, so both ticked ones may go.
    auto partly = node(dir / "pair", 1, false, true, {node(p1, 0, true), node(p2, 1, false), node(p3, 2, true)});
    // The groups are listed in the category of every group and in their kind's.
    MultipleCleanService::multipleSameFileCleanModel(3, {category(0, {whole, partly}), category(1, {whole, partly})}, receiver);

    ASSERT_TRUE(receiver->waitForFinish());
    EXPECT_TRUE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_FALSE(fs::exists(third));
    EXPECT_FALSE(fs::exists(p1));
    EXPECT_TRUE(fs::exists(p2));
    EXPECT_FALSE(fs::exists(p3));
    // Two copies go from each group. The categories share the same nodes, so a copy reached
    // through the second category must not be removed or reported again.
    EXPECT_EQ(receiver->paths.size(), 4u);  // each copy once, although listed twice
    const auto& groups = receiver->categories[0].details;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_THAT(titles(groups[0]->children), ElementsAre("1@0"));
    // The copy that stays keeps position 1 although its neighbours are gone: this clean does not
    // renumber.
    EXPECT_THAT(titles(groups[1]->children), ElementsAre("2@1"));
    // A group's state and size follow from the copies left: one unticked copy of size 10 gives
    // state 0 and size 10.
    EXPECT_EQ(groups[1]->state, 0);
    EXPECT_EQ(groups[1]->size, 10);
}

TEST_F(CleanServicesTest, SecondFinderCleanOnTheSameResultsRemovesExactlyWhatIsTicked) {
    std::vector<std::string> paths;
    std::vector<DetailInfoPtr> files;
    for (int i = 0; i < 5; ++i) {
        paths.push_back(dir.write("large/" + std::to_string(i), "z"));
        files.push_back(node(paths.back(), i, i == 1 || i == 3));
        // The large-file clean takes an item's position from this text field, so it must match the
        // findex given above.
        files.back()->id2 = std::to_string(i);
    }
    auto categories = std::vector<CategoryInfo>{category(0, files, sweepora::CategoryKind::LargeAndOldFilesLargeThan100)};
    MultipleCleanService::LargeAndOldFilesCleanModel(4, categories, receiver);
    ASSERT_TRUE(receiver->waitForFinish());
    // Positions keep their gaps after a finder clean.
    EXPECT_THAT(titles(receiver->categories[0].details), ElementsAre("0@0", "2@2", "4@4"));

    receiver->categories[0].details[2]->state = 1;  // the file at old position 4
    auto again = std::make_shared<Receiver>();
    // Feeds the first clean's result straight into a second one. File 4 now sits at index 2; a
    // clean that took positions for indexes would miss it or hit another file.
    MultipleCleanService::LargeAndOldFilesCleanModel(4, receiver->categories, again);
    ASSERT_TRUE(again->waitForFinish());
    EXPECT_THAT(titles(again->categories[0].details), ElementsAre("0@0", "2@2"));
    EXPECT_TRUE(fs::exists(paths[0]));
    EXPECT_TRUE(fs::exists(paths[2]));
    EXPECT_FALSE(fs::exists(paths[4]));
}

// One node is listed both by size and by age. The helper must get it a single time, under the size
// category.
TEST_F(CleanServicesTest, LargeFileInASizeAndAnAgeCategoryIsSentOnceWithItsSizePositionAndPlainPath) {
    Folders sent;
    useBroker([&](const Folders& folders, std::int64_t, std::int64_t moduleIndex, sweepora::DeleteFilesProgressProtocol& app,
                  platform::Connection&) {
        // Keeps the request for the check below and answers with success but no paths, so the fake
        // removes nothing.
        sent = folders;
        app.finished(true, {}, moduleIndex);
    });
    // The findex of 9 is deliberately unlike the position expected in the request, which shows
    // that findex is not the source. Space, accent and percent sign would reveal a path sent in
    // URL form.
    auto file = node(dir / "old café 50%.iso", 9, true, false);
    file->id = "7";
    file->id2 = "2";
    MultipleCleanService::LargeAndOldFilesCleanModel(
        4, {category(1, {file}, sweepora::CategoryKind::LargeAndOldFilesLargeThan100),
            category(3, {file}, sweepora::CategoryKind::LargeAndOldFilesOldThan1Year)},
        receiver);
    ASSERT_TRUE(receiver->waitForFinish());
    // The first index is the size category's number, 1; the second is 2, read from id2. Neither id
    // nor category 3 appears.
    EXPECT_EQ(sent, (Folders{{dir / "old café 50%.iso", {1, 2}}}));
}

// Root removes only what a scan saw: whichever feature cleans, an item, a child, an item taken
// whole and a copy folder each reach the helper with the identity their scan recorded (and a copy
// with its content key).
TEST_F(CleanServicesTest, EveryFeatureSendsTheHelperWhatItsScanSawOfEachEntry) {
    using Starter = void (*)(std::int64_t, std::vector<CategoryInfo>, std::shared_ptr<sweepora::CleanServiceProtocol>);
    // Records the identity as a scan would. The result of resourceValues is dereferenced, so the
    // file must already exist when this is called.
    const auto scanned = [](const DetailInfoPtr& made) {
        made->scanned = platform::ItemIdentity::of(*platform::FileManager::resourceValues(made->url.path()));
        return made;
    };
    const std::string item = dir.write("item", "i"), child = dir.write("parent/child", "c"),
                      whole = dir.write("whole/inner", "w"), copy = dir.write("copies/b/inner", "d"),
                      kept = dir.write("copies/a/inner", "d");
    // The categories come from a function, so each case gets new nodes. A clean takes its
    // categories by move and changes the nodes in them, so they could not be used twice.
    struct Case {
        const char* name;
        Starter starter;
        std::function<std::vector<CategoryInfo>()> categories;
    };
    const std::vector<Case> cases{
        {"a module's clean (junk, maintenance, NTFS, trash)", CleanServices::cleanModule,
         [&] {
             // The item is sent as {0, 0} and the child as {0, 1, 0}. The parent itself is not
             // sent, so it needs no recorded identity.
             return std::vector{category(0, {scanned(node(item, 0, true, false)),
                                             node(dir / "parent", 1, true, false,
                                                  {scanned(node(child, 0, true, false))})})};
         }},
        {"whole items (uninstaller)", CleanServices::cleanWholeItems,
         [&] {
             return std::vector{category(0, {scanned(node(fs::path(whole).parent_path(), 0, true, false,
                                                          {scanned(node(whole, 0, true, false))}))})};
         }},
        {"large and old files", MultipleCleanService::LargeAndOldFilesCleanModel,
         [&] { return std::vector{category(0, {scanned(node(item, 0, true, false))})}; }},
        {"similar pictures", MultipleCleanService::SimilarCleanModel,
         [&] { return std::vector{category(0, {scanned(node(item, 0, true, false))})}; }},
        {"duplicate folders", MultipleCleanService::multipleSameFileCleanModel,
         [&] {
             // Both folders hold an equal file and get their content key recorded, which makes
             // them members of one group. One is ticked and the other is the copy that stays.
             auto gone = scanned(node(dir / "copies/b", 0, true, false));
             auto stays = scanned(node(dir / "copies/a", 1, false, false));
             for (const auto& member : {gone, stays})
                 sweepora::DuplicateMembers::recordFolder(*member, *platform::FolderContents::key(member->url.path()));
             return std::vector{category(0, {node(dir / "copies/b", 0, false, false, {gone, stays})})};
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        std::vector<std::optional<sweepora::DeleteEntry>> sent;
        // Collects the decoded entries of the request. The empty answer means no path is
        // confirmed, and the test looks at what was sent, not at what was removed.
        useBroker([&](const Folders& folders, std::int64_t, std::int64_t moduleIndex,
                      sweepora::DeleteFilesProgressProtocol& app, platform::Connection&) {
            for (const auto& [path, value] : folders) sent.push_back(sweepora::deleteEntryOf(value));
            app.finished(true, {}, moduleIndex);
        });
        receiver = std::make_shared<Receiver>();
        auto categories = each.categories();
        // The expected entries must be worked out before the clean starts, as the categories are
        // moved into it afterwards.
        std::vector<std::optional<sweepora::DeleteEntry>> expected;
        for (const auto& detail : categories[0].details) {
            const bool whole = each.starter == CleanServices::cleanWholeItems;
            // The or binds tighter than the question mark: a node without children, or any node in
            // the whole-items clean, stands for itself. Otherwise its children are taken in its
            // place.
            for (const auto& entry : detail->children.empty() || whole ? std::vector{detail} : detail->children) {
                if (entry->state != 1) continue;
                const std::string key = sweepora::DuplicateMembers::contentsKey(*entry);
                // An entry that stands for itself has two indexes, category and position; a child
                // has a third, its place in the parent. The key comes from the same routine that
                // reads a copy's recorded contents.
                expected.push_back(sweepora::DeleteEntry{entry == detail ? std::vector<std::int64_t>{0, detail->findex}
                                                                         : std::vector<std::int64_t>{0, detail->findex, entry->findex},
                                                         sweepora::ScannedItem{entry->scanned, key}});
            }
        }
        each.starter(4, std::move(categories), receiver);
        ASSERT_TRUE(receiver->waitForFinish());
        // The request is ordered by path and the expected list by tree, so the comparison ignores
        // order.
        EXPECT_THAT(sent, testing::UnorderedElementsAreArray(expected));
        // Equality alone would also hold if both sides lacked an identity, so each entry is
        // checked to carry a recorded one.
        for (const auto& entry : sent) ASSERT_TRUE(entry && entry->scanned && entry->scanned->identity.isRecorded());
    }
    EXPECT_TRUE(fs::exists(kept));
}

// A listed file rewritten in place since the scan, its length kept and its modification time set
// back, is another file: kept and said; its unchanged neighbour goes.
TEST_F(CleanServicesTest, AFileRewrittenInPlaceSinceTheScanIsKeptWithItsReason) {
    const std::string rewritten = dir.write("large/rewritten.iso", std::string(5000, 'r'));
    const std::string unchanged = dir.write("large/unchanged.iso", std::string(5000, 'u'));
    std::vector<DetailInfoPtr> files;
    for (const auto& path : {rewritten, unchanged}) {
        files.push_back(node(path, static_cast<std::int64_t>(files.size()), true));
        // The identity must be taken before the rewrite below; taken later, it would describe the
        // new contents and the file would pass as unchanged.
        files.back()->scanned = platform::ItemIdentity::of(*platform::FileManager::resourceValues(path));
    }
    ASSERT_TRUE(testsupport::rewriteInPlace(rewritten, 10, "since"));
    MultipleCleanService::LargeAndOldFilesCleanModel(
        4, {category(1, files, sweepora::CategoryKind::LargeAndOldFilesLargeThan100)}, receiver);
    ASSERT_TRUE(receiver->waitForFinish());
    EXPECT_TRUE(fs::exists(rewritten));
    EXPECT_FALSE(fs::exists(unchanged));
    // The unchanged file is absent from the reasons, since only what stayed is explained.
    EXPECT_EQ(receiver->reasons(), (std::map<std::string, std::string>{{rewritten, sweepora::RemovalFailures::changed}}));
}

// Both cleans choose roads and rebuild with the same routines; only the rebuild's handling of what
// stays differs.
TEST(CleanRoadsTest, TickedNodesTakeTheRoadTheirRightsNeedAndRebuildsDifferOnlyInWhatStays) {
    // The three nodes cover the choice of road: ticked and modifiable goes in process, ticked and
    // not modifiable goes to the helper, and an unticked one goes on neither list.
    sweepora::CleanRoads::Entries entries;
    entries.add(node("/mine", 0, true), {});
    entries.add(node("/root-owned", 1, true, false), {});
    entries.add(node("/unticked", 2, false, false), {});
    EXPECT_EQ(entries.inProcess.size(), 1u);
    EXPECT_EQ(entries.helper.size(), 1u);

    using sweepora::CleanRoads::Rebuild;
    for (const auto rebuild : {Rebuild::renumber, Rebuild::recomputeParents}) {
        // The nodes are made anew for each rebuild because removeCleaned changes them in place,
        // and group is read again afterwards.
        const auto gone = node("/g/b", 1, true);
        // This mark, not the tick, makes a node leave: c and y are ticked as well and stay.
        gone->removeFromCategory = true;
        const auto group = node("/g", 3, true, true, {node("/g/a", 0, false), gone, node("/g/c", 2, true)});
        const auto removed = node("/x", 1, true);
        removed->removeFromCategory = true;
        // Categories and details are listed out of order on purpose. The rebuild sorts categories
        // by finder and details by findex, so category 1 comes first and y comes before g.
        std::vector<CategoryInfo> categories{category(2, {}), category(1, {group, removed, node("/y", 0, true)})};
        sweepora::CleanRoads::removeCleaned(categories, rebuild);
        EXPECT_EQ(categories[0].finder, 1);
        EXPECT_THAT(categories[1].details, IsEmpty()) << "an empty category stays";
        const bool renumbered = rebuild == Rebuild::renumber;
        // With x gone from position 1, g moves from 3 to 1 when renumbering and keeps 3 otherwise.
        // In the group, c likewise moves from 2 to 1 or stays at 2.
        EXPECT_THAT(titles(categories[0].details), renumbered ? ElementsAre("y@0", "g@1") : ElementsAre("y@0", "g@3"));
        EXPECT_THAT(titles(group->children), renumbered ? ElementsAre("a@0", "c@1") : ElementsAre("a@0", "c@2"));
        // Two children are left, a unticked and c ticked, so a recomputed group is partly ticked
        // and has size 20. The renumbering rebuild leaves the group's own 1 and 10 as they were.
        EXPECT_EQ(group->state, renumbered ? 1 : -1) << "only the finders' rebuild recomputes a parent";
        EXPECT_EQ(group->size, renumbered ? 10 : 20);
    }
}

TEST(XPCUtilTest, RequestsSharingAModuleIndexGetTheirOwnAnswers) {
    // Sends the request's own folders back, so an answer shows which request it belongs to.
    auto broker = std::make_shared<FakeBroker>([&](const Folders& folders, std::int64_t, std::int64_t moduleIndex,
                                                   sweepora::DeleteFilesProgressProtocol& app, platform::Connection&) {
        app.finished(true, folders, moduleIndex);
    });
    auto util = XPCUtil::make("Sweepora", broker->connector(broker));
    // Keeps just the folders of each answer. Callbacks may arrive on another thread, hence the
    // lock.
    struct Seen : sweepora::DeleteFilesProgressProtocol {
        std::mutex mutex;
        std::vector<Folders> answers;
        void processed(const std::string&, std::int64_t, std::int64_t) override {}
        void finished(bool, const Folders& folders, std::int64_t) override {
            std::lock_guard lock(mutex);
            answers.push_back(folders);
        }
        void installFail(const std::string&, std::int64_t) override {}
    };
    auto maintenance = std::make_shared<Seen>(), shredder = std::make_shared<Seen>();
    // Both requests use module index 0 and the second starts without waiting for the first. The
    // index cannot tell them apart, so each answer must be matched to its request.
    util->operation({{"/a", {0, 1}}}, maintenance, 1, 0);
    util->operation({{"/b", {0, 2}}}, shredder, 2, 0);
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return util->pendingRequests() == 0; }, std::chrono::seconds(10)));
    EXPECT_THAT(maintenance->answers, ElementsAre(Folders{{"/a", {0, 1}}}));
    EXPECT_THAT(shredder->answers, ElementsAre(Folders{{"/b", {0, 2}}}));
}

// The callbacks a request's receiver heard, and on which threads.
struct Told : sweepora::DeleteFilesProgressProtocol {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    // Stores call and thread under one lock, so the two lists keep the same length and order.
    void add(std::string call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
        threads.push_back(std::this_thread::get_id());
    }
    // Takes the lock so that a waiting test can poll while callbacks are still arriving.
    std::size_t count() {
        std::lock_guard lock(mutex);
        return calls.size();
    }
    void processed(const std::string&, std::int64_t, std::int64_t) override { add("processed"); }
    void finished(bool, const Folders&, std::int64_t moduleIndex) override {
        add("finished " + std::to_string(moduleIndex));
    }
    void installFail(const std::string& error, std::int64_t moduleIndex) override {
        add("installFail " + error + " " + std::to_string(moduleIndex));
    }
};

TEST(XPCUtilTest, AnUnreachableBrokerIsToldOnceAfterTheRequestCallReturned) {
    // The first fails because the product is not known, the second because its connector yields no
    // connection. Both must look the same to the receiver.
    const std::vector<std::pair<const char*, std::shared_ptr<XPCUtil>>> cases{
        {"unknown product key", XPCUtil::make("Lumivex", nullptr)},
        {"broker cannot start", XPCUtil::make("Sweepora", [](const std::string&) { return nullptr; })},
    };
    for (const auto& [name, util] : cases) {
        SCOPED_TRACE(name);
        auto told = std::make_shared<Told>();
        // The last argument is the module index, which comes back in the callback: the expected
        // text ends in -1.
        util->operation({}, told, 32, -1);
        // The request leaves the pending list before its receiver is told.
        ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil(
            [&] { return util->pendingRequests() == 0 && told->count() == 1; }, std::chrono::seconds(10)));
        std::lock_guard lock(told->mutex);
        EXPECT_THAT(told->calls, ElementsAre("installFail error -1"));
        ASSERT_EQ(told->threads.size(), 1u);
        // Being told on another thread shows that the callback did not run inside the call to
        // operation, so a caller may hold its own locks there.
        EXPECT_NE(told->threads[0], std::this_thread::get_id());
    }
}

TEST(XPCUtilTest, AnAnsweredOperationThatEndsWithoutItsAnswerIsToldOnce) {
    // Atomic because the test sets it between requests while the broker's answer may read it from
    // another thread.
    std::atomic<bool> answer = false;
    auto broker = std::make_shared<FakeBroker>([&](const Folders&, std::int64_t, std::int64_t moduleIndex,
                                                   sweepora::DeleteFilesProgressProtocol& app, platform::Connection&) {
        // Without the flag the handler returns and never calls the receiver: the operation ends,
        // but no answer was given.
        if (answer) app.finished(true, {}, moduleIndex);
    });
    auto util = XPCUtil::make("Sweepora", broker->connector(broker));
    // Pairs an operation type with whether the broker answers it and with the calls the receiver
    // should hear, in order.
    struct Case {
        std::int64_t type;
        bool answered;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases{
        {32, false, {"installFail error -1"}},  // a DNS flush the helper never answered
        {1, true, {"finished -1"}},             // answered: nothing more
        {128, false, {"installFail error -1"}}, // an NTFS enable the helper never answered
        {-1, false, {}},                        // a stop is never answered
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.type);
        // Must be set before the request starts, since the broker reads it when the request
        // arrives.
        answer = test.answered;
        auto told = std::make_shared<Told>();
        util->operation({}, told, test.type, -1);
        // The request leaves the pending list before its receiver is told.
        ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil(
            [&] { return util->pendingRequests() == 0 && told->count() == test.heard.size(); },
            std::chrono::seconds(10)));
        std::lock_guard lock(told->mutex);
        // The whole list is compared, so a failure told on top of a real answer would show up as a
        // second call. For the stop, the list must be empty.
        EXPECT_EQ(told->calls, test.heard);
    }
}

}  // namespace
