#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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
using testsupport::chownTree;

constexpr uid_t nobody = 65534;

// An unprivileged user switches autostart entries off and on through the helper: the user's own
// entry moves into the " Display" folder beside its folder and back, which leaves no parking folder;
// the machine's entry, which root owns, never moves; the helper never replaces an entry already
// there, nor moves one its listing did not see, nor follows a link.
TEST(MaintenanceRoad, AutostartEntriesSwitchOffAndOnThroughTheHelper) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    const testsupport::RoadWorld road(
        {SWITCH_BUNDLE, SWITCH_DRIVER, SWITCH_BROKER, SWITCH_BROKER_INFO, SWITCH_HELPER, SWITCH_HELPER_NAME}, nobody,
        "Fixture.app");
    const auto& [dir, world, home, places, application] = road;
    ASSERT_FALSE(application.empty());

    const std::string user = home + "/.config/autostart";
    const auto notes = dir.write("world/home/nobody/.config/autostart/notes.desktop", "[Desktop Entry]\n");
    chownTree(home, nobody);
    const std::string system = world + "/etc/xdg/autostart";
    const auto agent = dir.write("world/etc/xdg/autostart/agent.desktop", "[Desktop Entry]\n");
    fs::permissions(system, fs::perms(0755));
    auto run = [&](const std::vector<std::string>& paths) {
        return testsupport::runProgramAs(nobody, application, paths, dir / "driver.out", {{"HOME", "/nonexistent"}});
    };

    auto output = run({notes, agent});
    EXPECT_THAT(output, HasSubstr("moved 1")) << output;
    EXPECT_THAT(output, HasSubstr("off " + user + " Display/notes.desktop"));
    EXPECT_FALSE(fs::exists(notes));
    EXPECT_TRUE(fs::exists(agent));
    EXPECT_FALSE(fs::exists(system + " Display"));
    struct stat parked {};
    ASSERT_EQ(::stat((user + " Display/notes.desktop").c_str(), &parked), 0);
    EXPECT_EQ(parked.st_uid, nobody);

    // An entry of the same name already there is never replaced: the switch fails, both stay.
    const auto again = dir.write("world/home/nobody/.config/autostart/notes.desktop", "newer");
    ::lchown(again.c_str(), nobody, nobody);
    output = run({user + " Display/notes.desktop"});
    EXPECT_THAT(output, HasSubstr("moved 0")) << output;
    EXPECT_EQ(platform::FileManager::contentsOfFile(again).value_or(""), "newer");
    fs::remove(again);
    output = run({user + " Display/notes.desktop"});
    EXPECT_THAT(output, HasSubstr("moved 1")) << output;
    EXPECT_THAT(output, HasSubstr("on " + notes));
    EXPECT_TRUE(fs::exists(notes));
    EXPECT_TRUE(fs::is_directory(user + " Display")) << "an emptied parking folder stays";

    // What the listing saw crosses the broker with the request: an entry that is not the one listed
    // at its name, or one sent without what was seen, stays where it is.
    const auto replaced = dir.write("world/home/nobody/.config/autostart/replaced.desktop", "[Desktop Entry]\n");
    const auto unlisted = dir.write("world/home/nobody/.config/autostart/unlisted.desktop", "[Desktop Entry]\n");
    chownTree(home, nobody);
    output = run({replaced + "@" + unlisted, unlisted + "@"});
    EXPECT_THAT(output, HasSubstr("moved 0")) << output;
    EXPECT_TRUE(fs::exists(replaced));
    EXPECT_TRUE(fs::exists(unlisted));
    EXPECT_FALSE(fs::exists(user + " Display/replaced.desktop"));
    EXPECT_FALSE(fs::exists(user + " Display/unlisted.desktop"));

    // A folder swapped for a link after the scan does not lead root elsewhere.
    const auto elsewhere = dir.write("elsewhere/autostart/target.desktop", "x");
    fs::create_directory_symlink(dir / "elsewhere/autostart", home + "/.config/linked");
    ::lchown((home + "/.config/linked").c_str(), nobody, nobody);
    output = run({home + "/.config/linked/target.desktop"});
    EXPECT_THAT(output, HasSubstr("moved 0")) << output;
    EXPECT_TRUE(fs::exists(elsewhere));
    EXPECT_FALSE(fs::exists(dir / "elsewhere/autostart Display"));
    EXPECT_FALSE(fs::exists(home + "/.config/linked Display"));

    platform::LaunchJobs::stop(SWITCH_HELPER_NAME);
}

}  // namespace
