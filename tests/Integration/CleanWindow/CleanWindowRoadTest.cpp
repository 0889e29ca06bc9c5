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
#include "Platform/Foundation/PropertyList.h"
#include "Platform/ServiceManagement/LaunchJobs.h"
#include "tests/Support/AsUser.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using testsupport::chownTree;
using testsupport::copyExecutable;

constexpr uid_t nobody = 65534;

// From the Clean page to a finished clean, in the window of an unprivileged user: what the user
// may delete goes in the application, the root-owned folder through the broker and the helper, and
// both leave the result screen.
TEST(CleanWindowRoad, ACleanInTheWindowTakesTheHelperRoadForWhatTheUserMayNotDelete) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    testsupport::TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    ::setenv("SWEEPORA_ROOT", (dir / "world").c_str(), 1);
    const std::string contents = dir / "Fixture.app/Contents";
    fs::create_directories(contents);
    fs::copy(WINDOW_BUNDLE "/Resources", contents + "/Resources", fs::copy_options::recursive);
    fs::copy_file(WINDOW_BUNDLE "/Info.plist", contents + "/Info.plist");
    copyExecutable(WINDOW_DRIVER, contents + "/MacOS/Sweepora");
    const std::string xpc = contents + "/XPCServices/SweeporaXPCService.xpc/Contents";
    copyExecutable(WINDOW_BROKER, xpc + "/MacOS/SweeporaXPCService");
    fs::copy_file(WINDOW_BROKER_INFO, xpc + "/Info.plist");
    copyExecutable(WINDOW_HELPER, contents + "/Library/LaunchServices/" WINDOW_HELPER_NAME);
    const std::string broker = xpc + "/MacOS/SweeporaXPCService";
    chownTree(dir / "Fixture.app", 0);
    fs::create_directories(dir / "world");
    // Installed as pkexec would for the unprivileged user, so the helper serves that user.
    ASSERT_EQ(std::system(("PKEXEC_UID=" + std::to_string(nobody) + " " + broker + " --install-helper").c_str()), 0);

    // The user's own world: a home whose broker finds the helper current.
    const std::string home = dir / "world/home/nobody";
    fs::create_directories(home + "/.config");
    platform::PropertyList::writeFile(home + "/.config/com.velmora.Sweepora.XPCService.plist",
                                      platform::PlistValue::Dictionary{{"com.velmora.SweeporaHelperTool", "1.0"}});
    chownTree(dir / "world/home", nobody);

    // The cache category's root is the user's; the log category's is root's, which the user may
    // read but not change.
    const auto userFile = dir.write("caches/user-cache.bin", std::string(2000, 'u'));
    chownTree(dir / "caches", nobody);
    const auto rootFile = dir.write("logs/system.log", std::string(3000, 'r'));
    fs::permissions(dir / "logs", fs::perms(0755));

    const auto output = testsupport::runProgramAs(nobody, contents + "/MacOS/Sweepora", {dir / "caches", dir / "logs"},
                                                   dir / "driver.out",
                                                   {{"QT_QPA_PLATFORM", "offscreen"}, {"HOME", "/nonexistent"}});

    EXPECT_THAT(output, HasSubstr("done"));
    EXPECT_THAT(output, Not(HasSubstr("exit")));
    EXPECT_THAT(output, Not(HasSubstr("failed")));
    EXPECT_FALSE(fs::exists(userFile)) << output;
    EXPECT_FALSE(fs::exists(rootFile)) << output;
    EXPECT_THAT(output, Not(HasSubstr("row ")));
    EXPECT_THAT(output, HasSubstr("Cleaned 5 KB"));
    platform::LaunchJobs::stop(WINDOW_HELPER_NAME);
    ::unsetenv("SWEEPORA_ROOT");
}

}  // namespace
