/*
 * Checks how UninstallService fills its module's table with one category per application, holding
 * the bundle first and its leftovers after it. origainData gets its paths by hand, while scan
 * finds them in application folders redirected into a temporary directory. Both report their end
 * through a callback, so scanAndWait pumps the main queue until it has come, and the table is read
 * only then.
 */
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/Earlier/UninstallService.h"
#include "Platform/Foundation/Locations.h"
#include "tests/App/Service/Earlier/EarlierTestSupport.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace {

using namespace earliertest;
using sweepora::UninstallService;
using testing::ElementsAre;
using testing::FloatNear;
using testing::IsEmpty;

std::vector<Category>& table() {
    return *sweepora::AppModuleService::appModules()[UninstallService::moduleIndex].categories;
}

// Gives false when the callback has not come within 10 seconds. A callback made at once, inside
// start, counts as well, since the flag is read afterwards.
bool scanAndWait(const std::function<void(UninstallService::Done)>& start) {
    bool done = false;
    start([&] { done = true; });
    return platform::DispatchQueue::pumpMainUntil([&] { return done; }, std::chrono::seconds(10));
}

TEST(EarlierUninstaller, OneCategoryPerApplicationWithItsLeftoversSized) {
    testsupport::TempDir dir;
    installModule(UninstallService::moduleIndex, {category({})});
    dir.write("Tool.app/Contents/bin", "12345");
    dir.write("leftovers/cache/a", "abc");
    const auto file = dir.write("leftovers/prefs", "xy");
    const std::string appPath = dir / "Tool.app";
    ASSERT_TRUE(scanAndWait([&](auto done) {
        UninstallService::origainData({{appPath, {dir / "leftovers/cache", file, dir / "gone"}}}, {}, {}, done);
    }));
    ASSERT_EQ(table().size(), 1u);
    const auto& made = table()[0];
    EXPECT_EQ(made.type, "app");
    EXPECT_EQ(made.finder, 0);
    EXPECT_EQ(made.description, appPath);
    // The path gone does not exist on disk and gets no entry. The list ends with an entry named
    // app, which is no folder and has size 0.
    EXPECT_THAT(names(made.files), ElementsAre("Tool.app@0", "cache@1", "prefs@2", "app@3"));
    EXPECT_TRUE(made.files[0]->isFolder);
    EXPECT_EQ(made.files[0]->size, 5);
    EXPECT_EQ(made.files[1]->size, 3);
    EXPECT_FALSE(made.files[3]->isFolder);
    EXPECT_EQ(made.files[3]->size, 0);
    // 5 for the bundle, 3 for cache, 2 for prefs and 0 for app make 10.
    EXPECT_EQ(made.size, 10);
}

TEST(EarlierUninstaller, NoApplicationsEmptiesTheModuleAndIsDoneAtOnce) {
    // Starts with a category in place, so that an empty table shows it was cleared and not just
    // left alone.
    installModule(UninstallService::moduleIndex, {category({})});
    ASSERT_TRUE(scanAndWait([](auto done) { UninstallService::origainData({}, {}, {}, done); }));
    EXPECT_THAT(table(), IsEmpty());
}

TEST(EarlierUninstaller, ScanReadsTheApplicationsFoldersAndReportsEachStep) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir / "root");
    const auto folders = platform::Locations::applicationFolders();
    std::filesystem::create_directories(folders.at(1) + "/Editor.app");
    std::ofstream(folders.at(1) + "/Editor.app/bin") << "1";
    // A plain file beside the bundle must cause neither a progress call nor a category.
    std::ofstream(folders.at(1) + "/notes.txt") << "1";
    installModule(UninstallService::moduleIndex, {});
    std::vector<std::string> progress;
    std::vector<float> shares;
    ASSERT_TRUE(scanAndWait([&](auto done) {
        UninstallService::scan([&](const std::string& name, std::int64_t) { progress.push_back(name); },
                               [&](float share) { shares.push_back(share); }, done);
    }));
    EXPECT_THAT(progress, ElementsAre("Editor.app"));
    // The same third is reported twice, so a share is not a running total, which would have
    // reached 2/3.
    EXPECT_THAT(shares, ElementsAre(FloatNear(1.0f / 3, 1e-6f), FloatNear(1.0f / 3, 1e-6f)));
    ASSERT_EQ(table().size(), 1u);
    EXPECT_EQ(table()[0].files[0]->name, "Editor.app");
}

}  // namespace
