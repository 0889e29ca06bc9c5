#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// Through the single window's ToolKit page: the WiFi overview, the analyser's speed test (in the
// application's own empty network the test cannot reach a server: it says so and Test comes back),
// then the known networks, whose first showing makes the user's private cache.
TEST(DisplayRoad, APersonTestsTheirWiFiInTheSingleWindow) {
    roadtest::walkEachPass(
        "alternate-wifi", [](World&) {},
        [](Person& person, World& world) {
            Road& road = person.road();
            road.click("ToolKit", Road::kindAndText("sweepora::MainBtnView", person.text("ToolKit")));
            road.click("WiFi", Road::kindAndText("sweepora::MainBtnView", person.text("WiFi")));
            road.waitForControl("the overview", person.shown("Your wireless network, its speed and its neighbours"));
            road.step("overview");
            road.click("Analyzer", Road::kindAndText("sweepora::WatchBtnView", person.text("Analyzer")));
            road.waitForControl("the speed test", person.shown("Download Speed"));
            road.waitForControl("the information rows", Road::text(person.text("Connecting Device") + " :"));
            road.step("speed");
            road.click("Test", Road::kindAndText("platform::Button", person.text("Test")));
            road.waitFor(
                "the test's end",
                [&](const Snapshot& s) {
                    return s.find(person.shown("The speed test failed.")) ||
                           s.find(person.shown("The speed-test program speedtest-cli is not installed."));
                },
                std::chrono::seconds(90));
            road.waitForControl("Test back", Road::kindAndText("platform::Button", person.text("Test")));
            road.step("speed-tested");
            road.click("the known networks", person.shown("LAN Sweep"));
            road.waitForControl("the known-network list", person.shown("History WiFi"));
            road.waitFor("its list read", [&](const Snapshot& s) {
                return !s.find([](const Control& c) { return c.kind == "platform::ProgressIndicator"; });
            });
            road.step("known-networks");
            bool cached = false;
            for (const auto& entry : fs::recursive_directory_iterator(world.home()))
                cached = cached || entry.path().filename() == "wifiInfo.plist";
            EXPECT_TRUE(cached) << "no WiFi cache was made";
            road.click("Back", Road::kindAndText("platform::Button", person.text("Back")));
            road.waitForControl("the overview again",
                                Road::kindAndText("sweepora::WatchBtnView", person.text("Analyzer")));
        },
        roadtest::Bundle::sweepora);
}

}  // namespace
