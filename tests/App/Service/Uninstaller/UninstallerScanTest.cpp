/*
 * Runs whole uninstaller scans over a redirected file tree and checks the categories, progress and
 * total they hand back, then tries the calls that build and tidy a category list without a scan.
 * scan() starts the work on a concurrent queue, collects what the callbacks receive in a shared
 * Outcome and pumps the main queue until the done callback has come. Scan states are static and
 * kept under the feature's number, 8 here, so the fixture resets them on both sides of a test. In
 * a category the copies of the application come first in details and its leftovers follow.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <set>
#include <string>

#include "App/Service/Scan/Service.h"
#include "App/Service/Uninstaller/UninstallFolderInfo.h"
#include "App/Service/Uninstaller/UninstallerService.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Imaging/TypeDescription.h"
#include "tests/App/Service/Uninstaller/UninstallerFixture.h"

namespace sweepora {
namespace {

using uninstallertest::World;

// What one scan reported. total starts at -1, so a done callback that never came differs from a
// scan whose total is 0.
struct Outcome {
    std::vector<float> percents;
    std::vector<std::string> paths;
    int dones = 0;
    bool doneOnMain = false;
    bool endedBeforeDone = false;
    FeatureInfo feature;
    int64_t total = -1;
    // The progress values are steps and not positions, so a finished scan is checked by their sum,
    // which must reach 1.
    float sum() const { return std::accumulate(percents.begin(), percents.end(), 0.0f); }
    std::set<std::string> titles() const {
        std::set<std::string> out;
        for (const auto& category : feature.categoryInfo) out.insert(category.title);
        return out;
    }
};

class UninstallerScanTest : public World {
protected:
    UninstallerScanTest() { Service::ScanStatus::reset(); }
    ~UninstallerScanTest() override { Service::ScanStatus::reset(); }

    Outcome scan(const std::string& version, const std::function<void()>& whileRunning = {}) {
        auto outcome = std::make_shared<Outcome>();
        FeatureInfo feature;
        feature.finder = 8;
        feature.title = "Uninstaller";
        UninstallerService::scanUninstallerSoftware(
            feature, version, [outcome](const std::string& path, int64_t) { outcome->paths.push_back(path); },
            [outcome, lock = std::make_shared<std::mutex>()](float value) {
                // Progress may come from several threads at once. The mutex sits in a shared_ptr
                // because a lambda holding it directly could not be copied.
                std::lock_guard guard(*lock);
                outcome->percents.push_back(value);
            },
            {},
            [outcome](const FeatureInfo& result, int64_t total) {
                ++outcome->dones;
                outcome->doneOnMain = platform::DispatchQueue::isMainThread();
                // Read inside the callback, as a later look could not tell whether the state was
                // set before or after the call.
                outcome->endedBeforeDone = Service::ScanStatus::value(8) == static_cast<int>(Service::ScanState::end);
                outcome->feature = result;
                outcome->total = total;
            },
            platform::DispatchQueue::concurrent("scanDispatch"));
        if (whileRunning) whileRunning();
        EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return outcome->dones > 0; }, std::chrono::seconds(20)));
        // Runs what is still queued, so a second done callback would be counted and fail the
        // checks for exactly one.
        platform::DispatchQueue::drainMain();
        return *outcome;
    }
};

TEST_F(UninstallerScanTest, ProFindsApplicationsInTheirFoldersAndFiveLevelsIntoHome) {
    bundle(at("opt/Editor.app"), "com.acme.Editor", 1000);
    appImage(at("opt/Viewer.AppImage"));
    write(at("opt/readme.txt"));
    bundle(at("opt/Utilities/Deep.app"), "com.acme.Deep");  // below the top level
    appImage(inHome("Applications/Notes-2.1.0-x86_64.AppImage"));
    appImage(inHome("Downloads/Tool.AppImage"));
    appImage(inHome("a/b/c/d/e/Six.AppImage"));      // depth 6: its folder is at depth 5
    appImage(inHome("a/b/c/d/e/f/Seven.AppImage"));  // depth 7
    appImage(inHome(".hidden/Hidden.AppImage"));
    bundle(inHome("Apps/Outer.app"), "com.acme.Outer");
    bundle(inHome("Apps/Outer.app/Contents/Inner.app"), "com.acme.Inner");
    bundle(inHome("Apps/Safari.app"), "com.acme.Safari");  // black-listed name
    bundle(inHome("Apps/Blank.app"), "");
    // A second copy of the editor.
    bundle(inHome("Applications/Editor.app"), "com.acme.Editor", 500);
    const auto leftover = write(platform::Locations::preferences() + "/Editor/settings.json", std::string(40, 's'));

    const auto outcome = scan("pro");
    EXPECT_EQ(outcome.dones, 1);
    EXPECT_TRUE(outcome.doneOnMain);
    EXPECT_TRUE(outcome.endedBeforeDone);
    // Editor.app appears once for two copies with the same identifier. Absent are Deep.app,
    // Seven.AppImage, Hidden.AppImage, Inner.app, Safari.app and Blank.app: too deep, hidden,
    // inside another bundle, black-listed or without an identifier.
    EXPECT_EQ(outcome.titles(), (std::set<std::string>{"Editor.app", "Viewer.AppImage", "Notes-2.1.0-x86_64.AppImage",
                                                       "Tool.AppImage", "Six.AppImage", "Outer.app"}));
    EXPECT_NEAR(outcome.sum(), 1.0f, 1e-4);
    EXPECT_EQ(outcome.percents.front(), 0.0f);
    int64_t total = 0;
    for (std::size_t i = 0; i < outcome.feature.categoryInfo.size(); ++i) {
        const auto& category = outcome.feature.categoryInfo[i];
        // finder is the category's position in the list, and categoryURL carries the same number
        // at the same index.
        EXPECT_EQ(category.finder, static_cast<int64_t>(i));
        EXPECT_EQ(outcome.feature.categoryURL[i].finder, category.finder);
        EXPECT_EQ(category.state, 0);
        EXPECT_EQ(category.image, "");  // the row shows the application's own icon or none
        for (std::size_t j = 0; j < category.details.size(); ++j)
            EXPECT_EQ(category.details[j]->findex, static_cast<int64_t>(j));
        total += category.size;
        if (category.title != "Editor.app") continue;
        // Both copies, then the leftover folder with its deep size.
        ASSERT_EQ(category.details.size(), 3u);
        EXPECT_EQ(category.details[0]->kind, DetailKind::Package);
        EXPECT_EQ(category.details[2]->url.path(), platform::Locations::preferences() + "/Editor");
        EXPECT_EQ(category.details[2]->kind, DetailKind::Folder);
        EXPECT_EQ(category.details[2]->size, 40);
        // A leftover is described by its kind of file; the walk asks no kind of the copies.
        EXPECT_EQ(category.details[2]->description, platform::typeDescription::ofFolder());
        EXPECT_EQ(category.details[0]->description, "");
    }
    EXPECT_EQ(outcome.total, total);
    (void)leftover;
}

TEST_F(UninstallerScanTest, RegularWalksOnlyHomeAndAddsUpToOne) {
    // Lies outside home, so the regular version must leave it out, while the pro scan lists the
    // same file.
    appImage(at("opt/Viewer.AppImage"));
    appImage(inHome("Downloads/Tool.AppImage"));
    const auto outcome = scan("regular");
    EXPECT_EQ(outcome.titles(), std::set<std::string>{"Tool.AppImage"});
    EXPECT_NEAR(outcome.sum(), 1.0f, 1e-4);
}

TEST_F(UninstallerScanTest, OtherVersionsStartNothing) {
    bool called = false;
    UninstallerService::scanUninstallerSoftware(
        {}, "beta", {}, [&](float) { called = true; }, {}, [&](const FeatureInfo&, int64_t) { called = true; },
        platform::DispatchQueue::concurrent("scanDispatch"));
    // A callback posted to the main queue would run here, before called is looked at.
    platform::DispatchQueue::drainMain();
    EXPECT_FALSE(called);
    EXPECT_FALSE(Service::ScanStatus::contains(0));
}

TEST_F(UninstallerScanTest, AStopRecordedBeforeTheScanRunsIsKeptAndTheScanStillEnds) {
    // Twenty applications to find, so an empty result shows that the stop was kept and not that
    // the tree was bare.
    for (int i = 0; i < 20; ++i) appImage(inHome("Downloads/Tool" + std::to_string(i) + ".AppImage"));
    // The screen records the start and then the stop before the engine's task has run.
    Service::ScanStatus::set(8, Service::ScanState::suspend);
    const auto outcome = scan("pro");
    EXPECT_EQ(outcome.dones, 1);
    EXPECT_TRUE(outcome.feature.categoryInfo.empty());
    // The state moves from suspend to end, and the done callback comes once even for a stopped
    // scan.
    EXPECT_EQ(Service::ScanStatus::value(8), static_cast<int>(Service::ScanState::end));
}

TEST_F(UninstallerScanTest, PackagedApplicationsAreNotListed) {
    appImage(at("opt/Packaged.AppImage"));
    appImage(at("opt/Mine.AppImage"));
    // The package lists the folder /opt as well. That must not make everything in it packaged:
    // Mine.AppImage stays listed.
    packageOwns("packaged", {"/opt", "/opt/Packaged.AppImage"});
    EXPECT_EQ(scan("pro").titles(), std::set<std::string>{"Mine.AppImage"});
}

// A downloaded bundle whose Info.plist nests 60,000 arrays deep is skipped; the scan goes on.
TEST_F(UninstallerScanTest, ABundleWithAListNestedTooDeepIsSkippedAndTheScanGoesOn) {
    bundle(at("opt/Editor.app"), "com.acme.Editor");
    const auto hostile = bundle(inHome("Downloads/Deep.app"), "com.acme.Deep");
    // The identifier stands before the nesting and is a usable one, so the bundle can only be
    // missing because of the depth.
    std::string deep = "<plist><dict><key>CFBundleIdentifier</key><string>com.acme.Deep</string><key>x</key>";
    for (int i = 0; i < 60000; ++i) deep += "<array>";
    for (int i = 0; i < 60000; ++i) deep += "</array>";
    write(hostile + "/Contents/Info.plist", deep + "</dict></plist>");
    EXPECT_EQ(scan("pro").titles(), std::set<std::string>{"Editor.app"});
}

// One listing of every search folder for the whole scan finds what a listing per application finds.
TEST_F(UninstallerScanTest, TheScanFindsWhatEachApplicationsOwnSearchFinds) {
    const auto config = platform::Locations::preferences();
    std::vector<std::string> apps;
    for (const std::string name : {"Alpha", "Beta", "Gamma-tool", "Delta"}) {
        // The version is cut from the name, so Alpha-1.0.AppImage is looked up as Alpha and
        // Gamma-tool-1.0.AppImage as Gamma-tool.
        apps.push_back(appImage(at("opt/" + name + "-1.0.AppImage")));
        folder(config + "/" + name);
        write(platform::Locations::caches() + "/" + name + ".cache");
        write(platform::Locations::userApplications() + "/" + name + ".desktop",
              "[Desktop Entry]\nExec=" + apps.back() + "\n");
    }
    folder(config + "/gamma");  // "Gamma-tool" is a name of its own
    const auto outcome = scan("pro");
    ASSERT_EQ(outcome.feature.categoryInfo.size(), apps.size());
    for (const auto& category : outcome.feature.categoryInfo) {
        std::set<std::string> listed;
        // Starts at 1 because details[0] is the application itself.
        for (std::size_t i = 1; i < category.details.size(); ++i) listed.insert(category.details[i]->url.path());
        EXPECT_EQ(listed, UninstallFolderInfo::matchAppInfoList(category.details[0]->url.path())) << category.title;
        // The folder, the cache file and the desktop entry. Without this count two empty sets
        // would pass as equal.
        EXPECT_EQ(listed.size(), 3u) << category.title;
    }
}

TEST_F(UninstallerScanTest, GivenApplicationsKeepTheirPathAndACleanDropsEmptiedOnes) {
    const auto trash = platform::Locations::trash() + "/files";
    const auto notes = appImage(trash + "/Notes.AppImage");
    const auto copy = appImage(trash + "/Notes.2.AppImage");
    write(platform::Locations::preferences() + "/Notes/a.conf");
    // Both files reduce to the name Notes and share one category; the third path does not exist
    // and is dropped. The three details are the two copies in the order given and the Notes
    // folder.
    const auto categories = UninstallerService::getAppList({notes, copy, trash + "/Gone.AppImage"});
    ASSERT_EQ(categories.size(), 1u);
    ASSERT_EQ(categories[0].details.size(), 3u);
    EXPECT_EQ(categories[0].details[0]->url.path(), notes);
    EXPECT_EQ(categories[0].details[1]->url.path(), copy);
    // The title is the second copy's, although the first copy leads the details.
    EXPECT_EQ(categories[0].title, "Notes.2.AppImage");
    EXPECT_TRUE(categories[0].details[0]->canModify);

    auto cleaned = categories;
    cleaned.push_back(categories[0]);
    cleaned[0].details.clear();
    const auto updated = UninstallerService::updateCategory(cleaned);
    ASSERT_EQ(updated.size(), 1u);
    // finder has to match the position in the shortened list, where the survivor is now first.
    EXPECT_EQ(updated[0].finder, 0);
    EXPECT_TRUE(UninstallerService::updateCategory({cleaned[0]}).empty());
}

}  // namespace
}  // namespace sweepora
