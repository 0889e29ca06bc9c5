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

// An unprivileged user switches autostart entries off and on: the user's own entry and the
// machine's, which root owns, each move through the helper into the " Display" folder beside
// their folder and back; the helper never replaces an entry already there, nor follows a link.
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
    EXPECT_THAT(output, HasSubstr("moved 2")) << output;
    EXPECT_THAT(output, HasSubstr("off " + user + " Display/notes.desktop"));
    EXPECT_THAT(output, HasSubstr("off " + system + " Display/agent.desktop"));
    EXPECT_FALSE(fs::exists(notes));
    EXPECT_FALSE(fs::exists(agent));
    struct stat parked {};
    ASSERT_EQ(::stat((system + " Display").c_str(), &parked), 0);
    EXPECT_EQ(parked.st_uid, 0u);  // the machine's parking folder is root's, as its folder
    ASSERT_EQ(::stat((user + " Display/notes.desktop").c_str(), &parked), 0);
    EXPECT_EQ(parked.st_uid, nobody);

    output = run({user + " Display/notes.desktop", system + " Display/agent.desktop"});
    EXPECT_THAT(output, HasSubstr("moved 2")) << output;
    EXPECT_THAT(output, HasSubstr("on " + notes));
    EXPECT_THAT(output, HasSubstr("on " + agent));
    EXPECT_TRUE(fs::exists(notes));
    EXPECT_TRUE(fs::exists(agent));

    // An entry of the same name already parked is never replaced: the switch fails, both stay.
    const auto parkedCopy = dir.write("world/etc/xdg/autostart Display/agent.desktop", "older");
    // A folder swapped for a link after the scan does not lead root elsewhere.
    const auto elsewhere = dir.write("elsewhere/target.desktop", "x");
    fs::create_directory_symlink(dir / "elsewhere", home + "/.config/linked");
    ::lchown((home + "/.config/linked").c_str(), nobody, nobody);
    output = run({agent, home + "/.config/linked/target.desktop"});
    EXPECT_THAT(output, HasSubstr("moved 0")) << output;
    EXPECT_EQ(platform::FileManager::contentsOfFile(parkedCopy).value_or(""), "older");
    EXPECT_TRUE(fs::exists(agent));
    EXPECT_TRUE(fs::exists(elsewhere));
    EXPECT_FALSE(fs::exists(dir / "elsewhere Display"));
    EXPECT_FALSE(fs::exists(home + "/.config/linked Display"));

    platform::LaunchJobs::stop(SWITCH_HELPER_NAME);
}

}  // namespace
