#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/Integration/Display/driver/Person.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// The speed-test program as it answers with --simple, a line at a time.
void furnish(World& world) {
    world.standIn("speedtest-cli",
                  "[ \"$1\" = --simple ] || exit 2\necho 'Ping: 23.456 ms'\nsleep 0.3\necho 'Download: 93.41 "
                  "Mbit/s'\nsleep 0.3\necho 'Upload: 11.20 Mbit/s'");
}

// A network this machine once joined, as NetworkManager keeps it, for the real helper to answer.
void furnishKnownNetwork(World& world) {
    world.writeBelowRoot("etc/NetworkManager/system-connections/Road Cafe.nmconnection",
                         "[connection]\nid=Road Cafe\nuuid=3b0c5d52-8a4e-4c1e-9a57-0f1d2e3c4b5a\ntype=wifi\n\n"
                         "[wifi]\nssid=Road Cafe\nbssid=AA:BB:CC:DD:EE:01\n");
}

Road::Matcher showing(const std::string& figure) {
    return [figure](const Control& c) { return c.text.find(figure) != std::string::npos; };
}

// Through the single window's ToolKit page: the WiFi overview, the analyser's speed tab saying why
// there are no readings, its speed test with a stand-in for the speed-test program (the host's
// system folders keep none), its three figures shown as their lines come, then the known networks,
// which say why the helper is missing and whose first showing makes the user's private cache.
TEST(DisplayRoad, APersonTestsTheirWiFiInTheSingleWindow) {
    roadtest::walkEachPass(
        "alternate-wifi", furnish,
        [](Person& person, World& world) {
            Road& road = person.road();
            person.openFromToolKitPage("WiFi");
            road.waitForControl("the overview", person.shown("Your wireless network, its speed and its neighbours"));
            road.step("overview");
            road.click("Analyzer", Road::kindAndText("sweepora::WatchBtnView", person.text("Analyzer")));
            road.waitForControl("the speed test", person.shown("Download Speed"));
            road.waitForControl("the information rows", Road::text(person.text("Connecting Device") + " :"));
            // A machine without a wireless device (or without NetworkManager) is told why there are no
            // readings, as in the standard window.
            road.waitForControl("why there are no readings", [&](const Control& c) {
                return c.text == person.text("No wireless device was found") ||
                       c.text == person.text("NetworkManager is not running: no wireless readings");
            });
            road.step("speed");
            road.click("Test", Road::kindAndText("platform::Button", person.text("Test")));
            road.waitFor(
                "the figures",
                [&](const Snapshot& s) {
                    return s.find(showing("23.456 ms")) && s.find(showing("93.41 Mbit/s")) &&
                           s.find(showing("11.20 Mbit/s"));
                },
                std::chrono::seconds(30));
            road.waitForControl("Test back", [&](const Control& c) {
                return c.kind == "platform::Button" && c.text == person.text("Test") && c.enabled;
            });
            EXPECT_FALSE(road.probe().snapshot()->find(person.shown("The speed test failed.")));
            EXPECT_FALSE(fs::exists("/usr/local/sbin/speedtest-cli")) << "the stand-in reached the host";
            road.step("speed-tested");
            road.click("the known networks", person.shown("LAN Sweep"));
            road.waitForControl("the known-network list", person.shown("History WiFi"));
            // Nothing in this world can ask for the password to install the helper: the list says
            // the install's own reason, wrapped whole above it.
            person.toldWhyOnPage(sweepora::noAuthorizationAgentText, 3, "known-networks");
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

// With the real helper the known networks list the network this machine joined; its connect switch,
// the right one of its row, joins nothing: turned on, it says so, untranslated in every language,
// and goes back off.
TEST(DisplayRoad, APersonTurnsAKnownNetworksSwitchInTheSingleWindow) {
    roadtest::walkEachPass(
        "alternate-wifi-switch", furnishKnownNetwork,
        [](Person& person, World&) {
            Road& road = person.road();
            person.openFromToolKitPage("WiFi");
            road.click("Analyzer", Road::kindAndText("sweepora::WatchBtnView", person.text("Analyzer")));
            road.click("the known networks", person.shown("LAN Sweep"));
            const auto isSwitch = [](const Control& c) { return c.kind.find("CheckBtn") != std::string::npos; };
            const auto connectSwitch = [&](const Snapshot& s) -> std::optional<Control> {
                const auto title = s.find(Road::kindAndText("platform::TextField", "Road Cafe"));
                if (!title) return std::nullopt;
                const auto switches = s.onRowOf(*title, isSwitch);
                if (switches.size() != 2) return std::nullopt;
                return switches[0].x > switches[1].x ? switches[0] : switches[1];
            };
            const Snapshot listed = road.waitFor("the known network's row", [&](const Snapshot& s) {
                return connectSwitch(s) &&
                       !s.find([](const Control& c) { return c.kind == "platform::ProgressIndicator"; });
            });
            EXPECT_EQ(connectSwitch(listed)->state, "0");
            road.step("known-network");
            road.click(*connectSwitch(listed));
            person.toldWhy(Road::text("Error"), "This feature cannot be used.", "switch-told");
            road.waitFor("the switch back off", [&](const Snapshot& s) {
                const auto shown = connectSwitch(s);
                return shown && shown->state == "0";
            });
            road.step("switch-off");
        },
        roadtest::Bundle::sweeporaWithHelper);
}

}  // namespace
