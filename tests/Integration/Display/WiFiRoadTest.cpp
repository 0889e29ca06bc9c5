#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/Integration/Display/driver/Person.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::World;

// The WiFi cache below the home, if the application made one.
std::optional<fs::path> wifiCache(const World& world) {
    for (const auto& entry : fs::recursive_directory_iterator(world.home()))
        if (entry.path().filename() == "wifiInfo.plist") return entry.path();
    return std::nullopt;
}

// From the ToolKit page: the WiFi window's landing page, the speed pane (a machine without a
// wireless device says so), the sweep pane and the known-network window, whose first showing
// makes the user's private cache.
TEST(DisplayRoad, APersonLooksAtTheirWiFiAndItsKnownNetworks) {
    roadtest::walkEachPass(
        "wifi", [](World&) {},
        [](Person& person, World& world) {
            Road& road = person.road();
            person.toolKit();
            person.open("WiFi");
            road.waitForControl("the landing page", person.shown("WiFi Analysis"));
            road.step("landing");
            road.click("Analysis", [&](const Control& c) {
                return c.text == person.text("Analysis") && c.kind.find("Btn") != std::string::npos;
            });
            road.waitForControl("the speed pane", person.shown("Download Speed"));
            road.waitForControl("the information rows", Road::text(person.text("Connecting Device") + " :"));
            road.step("speed");
            road.click("the sweep row", person.shown("LAN Sweep"));
            road.waitForControl("the sweep pane", person.shown("Historical Connection"));
            road.step("sweep");
            const auto shows =
                road.waitFor("both Show buttons",
                             [&](const roadtest::Snapshot& s) { return s.all(person.shown("Show")).size() == 2; })
                    .all(person.shown("Show"));
            // The known networks' button is the lower one.
            road.click(shows[0].y > shows[1].y ? shows[0] : shows[1]);
            road.waitFor("the known-network window", [&](const roadtest::Snapshot& s) {
                for (const auto& shown : s.windows)
                    if (shown.isKey && shown.title == person.text("History WiFi"))
                        return bool(s.find(person.shown("WiFi Password")));
                return false;
            });
            // Nothing in this world can ask for the password to install the helper, so the list's
            // answer is the install's own reason, wrapped whole above the list.
            person.toldWhyOnPage(sweepora::noAuthorizationAgentText, 3, "known-networks");
            const auto cache = wifiCache(world);
            ASSERT_TRUE(cache) << "no WiFi cache was made";
            struct stat status {};
            ASSERT_EQ(::stat(cache->c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 0777, 0600u);
            EXPECT_EQ(status.st_uid, world.user());
            road.key("w", true);  // Close, from the File menu's shortcut
            road.waitFor("the known-network window closed", [&](const roadtest::Snapshot& s) {
                for (const auto& shown : s.windows)
                    if (shown.title == person.text("History WiFi")) return false;
                return true;
            });
            person.home();
        });
}

}  // namespace
