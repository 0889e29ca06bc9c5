/*
 * Puts application bundles into a redirected trash folder and checks how UninstallInfo turns them
 * into categories of its module's table. The check is run directly, through eventWatcher, or by a
 * started watch stream, and the result is read back through table(). The table and the remembered
 * listing are static and outlive a test, so SetUp resets both. One test goes on to clean the
 * module and looks at what is left on disk; the last covers the counting and listing helpers.
 */
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/Earlier/ModuleCleanService.h"
#include "App/Service/Earlier/UninstallInfo.h"
#include "Platform/Foundation/Locations.h"
#include "tests/App/Service/Earlier/EarlierTestSupport.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace earliertest;
using sweepora::UninstallInfo;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

std::vector<Category>& table() {
    return *sweepora::AppModuleService::appModules()[UninstallInfo::moduleIndex].categories;
}

class EarlierTrashWatcher : public testing::Test {
protected:
    void SetUp() override {
        // A check has to replace this placeholder, so a single category afterwards must be told
        // from it by its file.
        installModule(UninstallInfo::moduleIndex, {category({node("/sentinel", 0)})});
        UninstallInfo::currentDirectory().clear();
    }
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places{dir / "root"};
    // Members are initialised in the order declared, so the trash location is read only once
    // places has redirected it.
    const std::string trash = platform::Locations::trash() + "/files";
};

TEST_F(EarlierTrashWatcher, AnApplicationInTheTrashIsNamedByItsPathThereSoCleaningItLeavesTheInstalledOne) {
    const std::string installed = platform::Locations::applicationFolders().at(1) + "/Tool.app";
    fs::create_directories(installed);
    // Each file is 4 bytes. Tool.app in the trash holds two of them, so its size is 2 * 4 = 8. The
    // nested Agent.app gets no category of its own, and notes.txt is no bundle.
    for (const auto& path :
         {installed + "/bin", trash + "/Tool.app/bin", trash + "/Tool.app/Contents/Agent.app/x", trash + "/notes.txt"}) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "1234";
    }
    UninstallInfo::checkForNewApplicationBundlesInTrash(trash);
    ASSERT_EQ(table().size(), 1u);
    const auto& app = table()[0];
    EXPECT_EQ(app.finder, 0);
    ASSERT_FALSE(app.files.empty());
    EXPECT_EQ(app.files[0]->url.path(), trash + "/Tool.app");
    EXPECT_TRUE(app.files[0]->isFolder);
    EXPECT_EQ(app.files[0]->size, 8);

    const std::string record = platform::Locations::trash() + "/info/Tool.app.trashinfo";
    std::filesystem::create_directories(std::filesystem::path(record).parent_path());
    std::ofstream(record) << "[Trash Info]\nPath=/home/user/Tool.app\n";
    table()[0].state = 1;
    table()[0].files[0]->checked = 1;
    auto recorder = std::make_shared<CleanRecorder>();
    sweepora::ModuleCleanService::cleanModule(UninstallInfo::moduleIndex, recorder);
    ASSERT_TRUE(recorder->waitForFinish());
    EXPECT_FALSE(fs::exists(trash + "/Tool.app"));
    // The installed bundle has the same name as the one in the trash, so a clean that went by name
    // could delete it.
    EXPECT_TRUE(fs::exists(installed + "/bin"));
    EXPECT_FALSE(fs::exists(record));
}

TEST_F(EarlierTrashWatcher, TheCheckRunsOnlyWhenTheListingChanged) {
    fs::create_directories(trash + "/A.app");
    UninstallInfo::eventWatcher(trash);
    EXPECT_EQ(table().size(), 1u);
    // Emptying the table by hand makes a skipped check visible: the same listing leaves it empty,
    // while adding B.app brings back both bundles.
    installModule(UninstallInfo::moduleIndex, {});
    UninstallInfo::eventWatcher(trash);
    EXPECT_THAT(table(), IsEmpty());
    fs::create_directories(trash + "/B.app");
    UninstallInfo::eventWatcher(trash);
    EXPECT_EQ(table().size(), 2u);
    UninstallInfo::whiteList() = {"A.app"};
    UninstallInfo::checkForNewApplicationBundlesInTrash(trash);
    ASSERT_EQ(table().size(), 1u);
    EXPECT_EQ(table()[0].files[0]->name, "B.app");
}

TEST_F(EarlierTrashWatcher, FileEventsOfTheTrashRunTheCheck) {
    fs::create_directories(trash);
    UninstallInfo watcher(trash);
    ASSERT_TRUE(watcher.startWatchStream());
    fs::create_directories(dir / "Mover.app");
    fs::rename(dir / "Mover.app", trash + "/Mover.app");
    // Events arrive later, so the main queue is pumped for up to 5 seconds. The placeholder also
    // makes a size of 1, which is why the name is compared too.
    EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil(
        [&] { return table().size() == 1 && table()[0].files[0]->name == "Mover.app"; }, std::chrono::seconds(5)));
    watcher.stopWatchStream();
}

TEST_F(EarlierTrashWatcher, CountsAndListings) {
    dir.write("count/.hidden", "h");
    dir.write("count/.folder/x", "x");
    EXPECT_EQ(UninstallInfo::visibleItemsCountAtPath(dir / "count"), 0);
    dir.write("count/a/.b", "b");
    // Adding a folder that holds only a hidden file raises the count from 0 to 2, not to 1.
    EXPECT_EQ(UninstallInfo::visibleItemsCountAtPath(dir / "count"), 2);
    EXPECT_EQ(UninstallInfo::visibleItemsCountAtPath(dir / "none"), 0);

    for (const char* bundle : {"apps/Tool.app/Contents/Agent.app", "apps/sub/Other.app", "apps/Tool.APP"})
        fs::create_directories(dir / bundle);
    // Paths are relative to the directory and bundles inside bundles are included. The suffix is
    // matched by case, which leaves out Tool.APP.
    EXPECT_THAT(UninstallInfo::applicationInDirectory(dir / "apps"),
                UnorderedElementsAre("Tool.app", "Tool.app/Contents/Agent.app", "sub/Other.app"));

    dir.write("lib/com.example.tool", "1");
    dir.write("lib/com.example.tool.plist", "1");
    dir.write("lib/.com.example.tool", "1");
    dir.write("lib/sub/com.example.tool", "1");
    // Only the exact name directly in the folder matches: not the longer .plist name, the one with
    // a leading dot or the one in sub.
    EXPECT_THAT(UninstallInfo::matchesForFileName("com.example.tool", dir / "lib"),
                ElementsAre(dir / "lib/com.example.tool"));
    EXPECT_THAT(UninstallInfo::matchesForFileName("", dir / "lib"), IsEmpty());
    EXPECT_FALSE(UninstallInfo::getLibraryPaths().empty());
}

}  // namespace
