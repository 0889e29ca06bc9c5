#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Foundation/FileManager.h"
#include "Platform/ServiceManagement/LaunchJobs.h"
#include "tests/Support/AsUser.h"
#include "tests/Support/RoadBundle.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using testsupport::chownTree;

constexpr uid_t nobody = 65534;

// The built bundles the road is driven from: the first, and the standard-skin one that
// scripts/run.sh starts, with its own broker and helper.
std::vector<testsupport::RoadBundleParts> builtBundles(const char* driver) {
    return {{WINDOW_BUNDLE, driver, WINDOW_BROKER, WINDOW_BROKER_INFO, WINDOW_HELPER, WINDOW_HELPER_NAME},
            {LUMIVEX_BUNDLE, driver, WINDOW_BROKER, LUMIVEX_BROKER_INFO, LUMIVEX_HELPER, LUMIVEX_HELPER_NAME,
             "LumivexPro", LUMIVEX_BROKER_IDENTIFIER}};
}

// From the Clean page to a finished clean, in the window of an unprivileged user: what the user
// may delete goes in the application, the root-owned folder through the broker and the helper, and
// both leave the result screen, from every built bundle.
TEST(CleanWindowRoad, ACleanInTheWindowTakesTheHelperRoadForWhatTheUserMayNotDelete) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    for (const auto& parts : builtBundles(WINDOW_DRIVER)) {
        SCOPED_TRACE(parts.bundleContents);
        // The user's own world: a home whose broker finds the helper current.
        const testsupport::RoadWorld road(parts, nobody, parts.product + ".app");
        const auto& dir = road.dir;
        const auto& application = road.application;
        ASSERT_FALSE(application.empty());

        // The cache category's root is the user's; the log category's is root's, which the user may
        // read but not change.
        const auto userFile = dir.write("caches/user-cache.bin", std::string(2000, 'u'));
        chownTree(dir / "caches", nobody);
        const auto rootFile = dir.write("logs/system.log", std::string(3000, 'r'));
        fs::permissions(dir / "logs", fs::perms(0755));

        const auto output =
            testsupport::runProgramAs(nobody, application, {dir / "caches", dir / "logs"}, dir / "driver.out",
                                      {{"QT_QPA_PLATFORM", "offscreen"}, {"HOME", "/nonexistent"}});

        EXPECT_THAT(output, HasSubstr("done"));
        EXPECT_THAT(output, Not(HasSubstr("exit")));
        EXPECT_THAT(output, Not(HasSubstr("failed")));
        EXPECT_FALSE(fs::exists(userFile)) << output;
        EXPECT_FALSE(fs::exists(rootFile)) << output;
        EXPECT_THAT(output, Not(HasSubstr("row ")));
        EXPECT_THAT(output, HasSubstr("Cleaned 5 KB"));
        platform::LaunchJobs::stop(parts.helperName);
    }
}

// An application installed by hand with its leftovers, removed from the uninstaller's window by an
// unprivileged user: what the user may delete goes in the application, the machine's autostart
// entry that root owns through the broker and the helper.
TEST(UninstallerRoad, AnApplicationAndItsLeftoversLeaveTheDiskTheRootOwnedOneThroughTheHelper) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    const testsupport::RoadWorld road(
        {WINDOW_BUNDLE, UNINSTALLER_DRIVER, WINDOW_BROKER, WINDOW_BROKER_INFO, WINDOW_HELPER, WINDOW_HELPER_NAME}, nobody,
        "Fixture.app");
    const auto& [dir, world, home, places, application] = road;
    ASSERT_FALSE(application.empty());
    const auto put = [](const std::string& path, std::size_t bytes) {
        fs::create_directories(fs::path(path).parent_path());
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const std::string data(bytes, 'x');
        std::fwrite(data.data(), 1, data.size(), file);
        std::fclose(file);
        return path;
    };
    const auto app = put(home + "/Applications/Notes-2.1.0-x86_64.AppImage", 3000);
    const auto settings = put(home + "/.config/Notes/settings.json", 500);
    const auto cache = put(home + "/.cache/notes.db", 700);
    const auto unrelated = put(home + "/.config/notesapp/keep.conf", 10);
    chownTree(world + "/home", nobody);
    // The machine's autostart entry is root's, in root's folder: the user may read it, not remove it.
    const auto autostart = put(world + "/etc/xdg/autostart/notes.desktop", 200);
    fs::permissions(world + "/etc/xdg/autostart", fs::perms(0755));

    const auto output = testsupport::runProgramAs(nobody, application, {}, dir / "driver.out",
                                                  {{"QT_QPA_PLATFORM", "offscreen"}, {"HOME", "/nonexistent"}});

    EXPECT_THAT(output, HasSubstr("found " + autostart + " (helper)"));
    EXPECT_THAT(output, HasSubstr("done"));
    EXPECT_THAT(output, Not(HasSubstr("failed")));
    EXPECT_THAT(output, Not(HasSubstr("row ")));
    for (const auto& gone : {app, settings, fs::path(settings).parent_path().string(), cache, autostart})
        EXPECT_FALSE(fs::exists(gone)) << gone << "\n" << output;
    EXPECT_TRUE(fs::exists(unrelated)) << output;
    EXPECT_THAT(output, HasSubstr("Cleaned 4 KB"));
    platform::LaunchJobs::stop(WINDOW_HELPER_NAME);
}

}  // namespace
