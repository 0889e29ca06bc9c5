/*
 * Runs whole module cleans against real files and a fake helper, and checks the progress, the
 * totals and the table left behind. Each test installs categories, calls clean and waits for the
 * recorder to see the finish. Items this process can remove go directly, and those it cannot are
 * sent to the broker set through XPCUtil. Afterwards, entries that are gone leave the table, while
 * the others stay and are numbered afresh.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/Clean/XPCUtil.h"
#include "App/Service/Earlier/ModuleCleanService.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/App/Service/Clean/CleanTestSupport.h"
#include "tests/App/Service/Earlier/EarlierTestSupport.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace earliertest;
using sweepora::CleanManager;
using sweepora::ModuleCleanService;
using sweepora::XPCUtil;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// installModule, table and clean must all use this one index.
constexpr std::size_t kModule = 2;

auto Near(float percent, float categoryPercent) {
    return Pair(testing::FloatNear(percent, 1e-5f), testing::FloatNear(categoryPercent, 1e-5f));
}
// An item that exists and that this process cannot remove, even as root.
const std::string kUnremovable = "/proc/version";

class ModuleCleanTest : public testing::Test {
protected:
    void useBroker(cleantest::FakeBroker::Answer answer) {
        broker = std::make_shared<cleantest::FakeBroker>(std::move(answer));
        // The broker set here serves the whole process, so TearDown clears it to keep it from the
        // next test.
        XPCUtil::setMain(XPCUtil::make("Sweepora", broker->connector(broker)));
    }
    void TearDown() override { XPCUtil::setMain(nullptr); }
    // Follows the module's categories without a check, so installModule has to come first.
    std::vector<Category>& table() { return *sweepora::AppModuleService::appModules()[kModule].categories; }
    void clean() {
        ModuleCleanService::cleanModule(kModule, recorder);
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(recorder->waitForFinish());
    }

    testsupport::TempDir dir;
    std::shared_ptr<cleantest::FakeBroker> broker;
    std::shared_ptr<CleanRecorder> recorder = std::make_shared<CleanRecorder>();
};

TEST_F(ModuleCleanTest, PercentGrowsToOneAcrossCategoriesAndAnOffCategoryStillFinishes) {
    installModule(kModule, {category({node(dir / "a", 0), node(dir / "b", 0)}),
                            category({node(dir / "c", 0), node(dir / "d", 0), node(dir / "e", 0), node(dir / "f", 0)}),
                            category({node(dir / "g", 1, 7)}, 0)});
    clean();
    // Each of three categories is worth a third. The first has two items, so each adds 1/6; the
    // second has four, so each adds 1/12 on top of 2/6. Unticked items advance the progress too.
    // The category that is off adds nothing, so the last overall value is 2/3 and only the finish
    // tells that the run is over.
    EXPECT_THAT(recorder->percents,
                ElementsAre(Near(1.0f / 6, 0.5f), Near(2.0f / 6, 1.0f), Near(2.0f / 6 + 0.25f / 3, 0.25f),
                            Near(2.0f / 6 + 0.5f / 3, 0.5f), Near(2.0f / 6 + 0.75f / 3, 0.75f), Near(2.0f / 3, 1.0f)));
    EXPECT_TRUE(recorder->result);
    EXPECT_EQ(recorder->fileNumber, 0);
    EXPECT_EQ(table()[2].files.size(), 1u);
    // The helper that builds a category sets no size, so 7 is the sum of the files that stayed.
    // The item was ticked, but its category is off.
    EXPECT_EQ(table()[2].size, 7);
}

TEST_F(ModuleCleanTest, RemovesTickedItemsAndChildrenAndRenumbersWhatStays) {
    const auto a = dir.write("a", "a"), kept = dir.write("app/kept", "k"), gone = dir.write("app/gone", "g");
    const auto missing = dir / "missing";
    installModule(kModule, {category({node(a, 1, 4), node(dir / "app", -1, 8, {node(kept, 0, 3), node(gone, 1, 5)}),
                                      node(missing, 1, 6)})});
    clean();
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(kept));
    // An item that is already missing is reported with size 0. So is a removed child, although its
    // 5 bytes do count in the total.
    EXPECT_THAT(recorder->gone, testing::UnorderedElementsAre(Pair(a, 4), Pair(gone, 0), Pair(missing, 0)));
    EXPECT_TRUE(recorder->result);
    // a and gone count, 4 + 5 = 9. The missing item leaves the table without being counted and is
    // not a failure.
    EXPECT_EQ(recorder->fileNumber, 2);
    EXPECT_EQ(recorder->fileSize, 9);
    ASSERT_THAT(names(table()[0].files), ElementsAre("app@0"));
    EXPECT_THAT(names(table()[0].files[0]->children), ElementsAre("kept@0"));
    // The parent's size is worked out again from the child that stayed: 8 becomes 3.
    EXPECT_EQ(table()[0].files[0]->size, 3);
    EXPECT_EQ(table()[0].size, 3);
}

TEST_F(ModuleCleanTest, AnItemWhosePathCannotBeReadStaysAsAFailure) {
    // Linux limits a file name to 255 bytes, so looking this one up fails with an error other than
    // not found. The item is therefore kept as a failure, unlike a missing one.
    const auto unreadable = dir / std::string(300, 'n');
    installModule(kModule, {category({node(unreadable, 1)})});
    clean();
    EXPECT_FALSE(recorder->result);
    EXPECT_THAT(recorder->errorFiles, ElementsAre(unreadable));
    EXPECT_THAT(recorder->gone, IsEmpty());
    EXPECT_EQ(table()[0].files.size(), 1u);
}

TEST_F(ModuleCleanTest, TheHelperRoadEndsTheRunAndOnlyWhatItRemovedLeaves) {
    const std::string theirs = dir / "root-owned";
    useBroker(
        cleantest::answerDelete([&](const std::string& path) -> std::int64_t { return path == kUnremovable ? 1 : 4; }));
    installModule(kModule, {category({node(kUnremovable, 1, 5)}), category({node(dir.write("mine"), 1, 2)})});
    clean();
    EXPECT_EQ(recorder->finishes, 1);
    EXPECT_TRUE(recorder->result);
    // One item by the helper and one by this process, 5 + 2 = 7 bytes, reported in a single
    // finish.
    EXPECT_EQ(recorder->fileNumber, 2);
    EXPECT_EQ(recorder->fileSize, 7);
    EXPECT_THAT(recorder->gone, testing::Contains(Pair(kUnremovable, 5)));
    EXPECT_THAT(table()[0].files, IsEmpty());
    EXPECT_THAT(table()[1].files, IsEmpty());
}

TEST_F(ModuleCleanTest, WhatTheHelperCouldNotRemoveStays) {
    struct Case {
        const char* name;
        // Run inside the loop and not while the table is built, since each case replaces the one
        // broker of the process.
        std::function<void()> setUp;
        std::vector<std::string> installErrors;
    };
    const std::vector<Case> cases{
        {"refused", [&] { useBroker(cleantest::answerDelete([](const std::string&) -> std::int64_t { return 3; })); }, {}},
        {"install failure",
         [&] {
             useBroker([](const cleantest::Folders&, std::int64_t, std::int64_t moduleIndex,
                          sweepora::DeleteFilesProgressProtocol& app,
                          platform::Connection&) { app.installFail("1020", moduleIndex); });
         },
         {"You entered an incorrect administrator password."}},
        {"no broker",
         [&] { XPCUtil::setMain(XPCUtil::make("Sweepora", [](const std::string&) { return nullptr; })); },
         {"The helper could not be reached."}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A recorder that has already seen a finish would end the next wait at once.
        recorder = std::make_shared<CleanRecorder>();
        each.setUp();
        // The previous case removed this file, so it is written again.
        const auto mine = dir.write("mine", "m");
        installModule(kModule, {category({node(mine, 1, 2), node(kUnremovable, 1, 5)})});
        clean();
        EXPECT_EQ(recorder->finishes, 1);
        // The run fails as a whole, yet the file this process removed itself still counts: one
        // item, 2 bytes.
        EXPECT_FALSE(recorder->result);
        EXPECT_THAT(recorder->errorFiles, ElementsAre(kUnremovable));
        EXPECT_THAT(recorder->installErrors, testing::ContainerEq(each.installErrors));
        EXPECT_EQ(recorder->fileNumber, 1);
        EXPECT_EQ(recorder->fileSize, 2);
        // It was the second item and moves up to index 0 once the first has gone.
        EXPECT_THAT(names(table()[0].files), ElementsAre("version@0"));
    }
}

// Root removes only what a scan saw: every entry of the helper's request, an item or a language
// pack, carries the identity its scan recorded.
TEST_F(ModuleCleanTest, EachEntrySentToTheHelperCarriesWhatItsScanSaw) {
    std::mutex mutex;
    std::vector<cleantest::Folders> sent;
    const auto answer = cleantest::answerDelete([](const std::string&) -> std::int64_t { return 1; });
    useBroker([&](const cleantest::Folders& folders, std::int64_t type, std::int64_t moduleIndex,
                  sweepora::DeleteFilesProgressProtocol& app, platform::Connection& connection) {
        {
            // The broker's answer may run on another thread than the test, so the list is guarded
            // both here and where it is read.
            std::lock_guard lock(mutex);
            sent.push_back(folders);
        }
        answer(folders, type, moduleIndex, app, connection);
    });
    // Read from the real file, so the comparison below is made with an actual identity and not
    // with an empty one.
    const auto scanned = platform::ItemIdentity::of(*platform::FileManager::resourceValues(kUnremovable));
    auto file = node(kUnremovable, 1, 5);
    file->scanned = scanned;
    auto language = node(kUnremovable, 1, 5);
    language->scanned = scanned;
    installModule(kModule, {category({file}), category({node(dir / "A.app", 1, 5, {language})}, 1, "Localization")});
    clean();

    std::lock_guard lock(mutex);
    // Entries are gathered from all requests, so the check does not depend on how the clean splits
    // them or on their order.
    std::vector<std::optional<sweepora::DeleteEntry>> entries;
    for (const auto& request : sent)
        for (const auto& [path, value] : request) entries.push_back(sweepora::deleteEntryOf(value));
    using sweepora::DeleteEntry, sweepora::ScannedItem;
    // The numbers are the path through the table: category 0, item 0 for the plain file, and
    // category 1, item 0, child 0 for the language. The ticked A.app itself is not sent, only its
    // child.
    EXPECT_THAT(entries, testing::UnorderedElementsAre(DeleteEntry{{0, 0}, ScannedItem{scanned, {}}},
                                                       DeleteEntry{{1, 0, 0}, ScannedItem{scanned, {}}}));
}

TEST_F(ModuleCleanTest, ALanguageNodeLeavesOnlyOnceItsChildrenAreGone) {
    // The answer 3 leaves the item in place, so one child of A.app cannot go.
    useBroker(cleantest::answerDelete([](const std::string&) -> std::int64_t { return 3; }));
    const auto one = dir.write("A.app/Contents/Resources/de.lproj/x"),
               two = dir.write("B.app/Contents/Resources/fr.lproj/x");
    const auto deFolder = fs::path(one).parent_path().string(), frFolder = fs::path(two).parent_path().string();
    installModule(kModule, {category({node(dir / "A.app", 1, 9, {node(deFolder, 1, 4), node(kUnremovable, 1, 5)}),
                                      node(dir / "B.app", 1, 3, {node(frFolder, 1, 3)})},
                                     1, "Localization")});
    clean();
    EXPECT_FALSE(fs::exists(deFolder));
    EXPECT_FALSE(fs::exists(frFolder));
    // The app's node leaves the table because its only language is gone, but the app itself is not
    // deleted although its node was ticked.
    EXPECT_TRUE(fs::exists(dir / "B.app"));
    ASSERT_THAT(names(table()[0].files), ElementsAre("A.app@0"));
    EXPECT_THAT(names(table()[0].files[0]->children), ElementsAre("version@0"));
    // Only the child that stayed is left, with its 5 bytes; A.app had 9 before.
    EXPECT_EQ(table()[0].size, 5);
}

}  // namespace
