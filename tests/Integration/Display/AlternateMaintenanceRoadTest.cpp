#include <cmath>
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

const std::string entry = ".config/autostart/road-notes.desktop";

const std::string parked = ".config/autostart Display/road-notes.desktop";

// The user's entry, and a system-wide one that a package installed.
void furnish(World& world) {
    world.write(entry, "[Desktop Entry]\nName=Notes\n");
    world.writeBelowRoot("etc/xdg/autostart/road-agent.desktop", "[Desktop Entry]\nName=Agent\n");
    world.writeBelowRoot("var/lib/dpkg/info/road-agent.list", "/etc/xdg\n/etc/xdg/autostart/road-agent.desktop\n");
}

// The switch on the row that shows `name` (its title line, above the path line).
Road::Matcher switchOnRowOf(const Snapshot& shot, const std::string& name) {
    const auto label = shot.find(Road::text(name));
    return [label](const Control& c) {
        if (!label || c.identifier != "switch" || c.window != label->window) return false;
        return std::abs((c.y + c.height / 2) - (label->y + label->height / 2)) < label->height + 4;
    };
}

// Clicks the switch of the entry `name` and waits until it shows `wanted` ("On", "Off").
void flip(Road& road, const std::string& wanted, const std::string& name = "road-notes.desktop") {
    const auto shot = road.waitFor("the entry", [&](const Snapshot& s) { return bool(s.find(Road::text(name))); });
    road.click("the entry's switch", switchOnRowOf(shot, name));
    road.waitFor("the switch " + wanted, [&](const Snapshot& s) {
        const auto toggle = s.find(switchOnRowOf(s, name));
        return toggle && toggle->toolTip == wanted;
    });
}

// Through the alternate skin's single window, with the real broker and root helper: the toolkit
// page's Maintenance button and its scan; on the root screen the user's autostart entry switched off
// (parked beside its folder) and on again through the helper, leaving no parking folder; the
// package's system-wide entry unticked, never tickable, switched off and on for this user by the
// override in the user's folder; every utility pane, then the user's entry removed from the disk,
// and back to the toolkit page.
TEST(DisplayRoad, APersonSwitchesAnAutostartEntryOffAndOnThenRemovesItInTheSingleWindow) {
    roadtest::walkEachPass(
        "alternate-maintenance", furnish,
        [](Person& person, World& world) {
            Road& road = person.road();
            road.click("the ToolKit page", person.shown("ToolKit"));
            road.click("Maintenance", [&](const Control& c) {
                return c.kind.find("Btn") != std::string::npos && c.text == person.text("Maintenance");
            });
            road.click("Scan", person.shown("Scan"));
            road.click(road.waitForControl(
                "View",
                [&](const Control& c) {
                    return c.kind == "sweepora::WatchBtnView" && c.text.rfind(person.text("View") + "(", 0) == 0;
                },
                std::chrono::seconds(60)));
            const auto item = [](const Snapshot& s) { return bool(s.find(Road::text("road-notes.desktop"))); };
            road.waitFor("the items", item);
            road.step("maintenance-items");
            flip(road, "Off");
            road.step("maintenance-switched-off");
            EXPECT_FALSE(fs::exists(world.home() + "/" + entry));
            EXPECT_EQ(roadtest::contentsOf(world.home() + "/" + parked), "[Desktop Entry]\nName=Notes\n");
            flip(road, "On");
            EXPECT_TRUE(fs::exists(world.home() + "/" + entry));
            EXPECT_FALSE(fs::exists(world.home() + "/" + parked));
            EXPECT_FALSE(fs::exists(world.home() + "/.config/autostart Display"));

            road.click("System Autostart", person.shown("System Autostart"));
            const std::string agent = "road-agent.desktop";
            const auto system =
                road.waitFor("the system entry", [&](const Snapshot& s) { return bool(s.boxBeside(agent)); });
            road.step("maintenance-system");
            EXPECT_EQ(system.boxBeside(agent)->state, "0");
            road.click(*system.boxBeside(agent));
            road.step("maintenance-system-tick-refused");
            EXPECT_EQ(road.probe().snapshot().value_or(Snapshot{}).boxBeside(agent).value_or(Control{}).state, "0");
            const std::string override = world.home() + "/.config/autostart/" + agent;
            flip(road, "Off", agent);
            road.step("maintenance-system-off");
            EXPECT_NE(roadtest::contentsOf(override).find("Hidden=true"), std::string::npos);
            EXPECT_TRUE(fs::exists(world.world() + "/etc/xdg/autostart/" + agent));
            flip(road, "On", agent);
            EXPECT_FALSE(fs::exists(override));
            for (const char* pane : {"Battery", "Sleep", "Flush DNS Cache"}) {
                road.click(pane, person.shown(pane));
                road.step(std::string("maintenance-") + pane);
            }
            road.click("User Autostart", person.shown("User Autostart"));
            road.waitFor("the items again", item);
            person.cleanAndConfirm();
            road.step("maintenance-cleaned");
            EXPECT_FALSE(fs::exists(world.home() + "/" + entry));

            road.click("Back", [&](const Control& c) { return c.kind == "platform::Button" && c.text == person.text("Back"); });
            road.click("the scan screen's Back", [](const Control& c) { return c.kind == "sweepora::NewBackBtnView"; });
            road.waitFor("the toolkit page", [&](const Snapshot& s) { return bool(s.find(person.shown("Maintenance"))); });
        },
        roadtest::Bundle::sweeporaWithHelper);
}

}  // namespace
