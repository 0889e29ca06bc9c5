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

void furnish(World& world) {
    world.write(".config/autostart/road-notes.desktop", "[Desktop Entry]\nName=Notes\n");
}

// The texts on the list row of `label` besides the label itself: a size, when the row shows one.
// The category list is the window's left 320 points; the pane beside it starts further right.
std::vector<Control> textsBeside(const Snapshot& shot, const Control& label) {
    constexpr double listWidth = 320;
    return shot.all([&](const Control& c) {
        return c.window == label.window && c.kind == "platform::TextField" && c.text != label.text && !c.text.empty() &&
               c.x > label.x && c.x < listWidth &&
               std::abs((c.y + c.height / 2) - (label.y + label.height / 2)) < label.height / 2;
    });
}

// From the ToolKit page: before any scan the maintenance page's button views and Scan stands
// beside it, so the utility panes open without a scan; their rows show no size and their box stays
// as it is when clicked. Then Scan, View, each utility pane, and the user's autostart entry removed
// from the disk.
TEST(DisplayRoad, APersonLooksAtEachMaintenancePaneAndRemovesAnAutostartEntry) {
    roadtest::walkEachPass("maintenance", furnish, [](Person& person, World& world) {
        Road& road = person.road();
        person.toolKit();
        person.open("Maintenance");
        road.waitFor("the scan page before a scan", [&](const Snapshot& s) {
            return s.find(person.shown("View")) && s.find(Road::kindAndText("platform::Button", person.text("Scan")));
        });
        road.step("before-scan");
        road.click("View", person.shown("View"));
        const Control battery = road.waitForControl("the categories", person.shown("Battery"));
        road.click(battery);
        road.step("pane-Battery-without-scan");
        const Snapshot rows = road.waitFor("the Battery row", [&](const Snapshot& s) { return bool(s.boxBeside(battery)); });
        for (const auto& beside : textsBeside(rows, battery))
            ADD_FAILURE() << "the Battery row shows " << beside.text << " at " << beside.x << "," << beside.y << " beside "
                          << battery.x << "," << battery.y;
        const auto box = rows.boxBeside(battery);
        road.click(*box);
        road.step("battery-box-clicked");
        EXPECT_EQ(road.probe().snapshot()->boxBeside(battery)->state, box->state) << "the box of a utility row stays";
        road.click("Back", [&](const Control& c) { return c.kind == "platform::Button" && c.toolTip == person.text("Back"); });

        road.click("Scan", Road::kindAndText("platform::Button", person.text("Scan")));
        road.waitForControl("Re-scan", Road::kindAndText("platform::Button", person.text("Re-scan")),
                            std::chrono::seconds(60));
        road.step("scanned");
        road.click("View", person.shown("View"));
        road.click("User Autostart", person.shown("User Autostart"));
        road.waitFor("the items", [](const Snapshot& s) { return bool(s.find(Road::text("road-notes.desktop"))); });
        for (const char* pane : {"Battery", "Sleep", "Flush DNS Cache"}) {
            road.click(pane, person.shown(pane));
            road.step(std::string("pane-") + pane);
        }
        road.click("User Autostart", person.shown("User Autostart"));
        road.waitFor("the items again", [](const Snapshot& s) { return bool(s.find(Road::text("road-notes.desktop"))); });
        person.cleanAndConfirm();
        road.step("cleaned");
        EXPECT_FALSE(fs::exists(world.home() + "/.config/autostart/road-notes.desktop"));
    });
}

}  // namespace
