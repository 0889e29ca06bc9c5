#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Person;
using roadtest::Road;
using roadtest::World;

void furnish(World& world) {
    world.write(".config/autostart/road-notes.desktop", "[Desktop Entry]\nName=Notes\n");
}

// From the ToolKit page: maintenance scans, the person looks at each utility pane, and the user's
// autostart entry is removed from the disk.
TEST(DisplayRoad, APersonLooksAtEachMaintenancePaneAndRemovesAnAutostartEntry) {
    roadtest::walkEachPass("maintenance", furnish, [](Person& person, World& world) {
        Road& road = person.road();
        person.toolKit();
        person.scanAndView("Maintenance");
        road.waitFor("the items", [](const roadtest::Snapshot& s) { return bool(s.find(Road::text("road-notes.desktop"))); });
        for (const char* pane : {"Battery", "Sleep", "Flush DNS Cache"}) {
            road.click(pane, person.shown(pane));
            road.step(std::string("pane-") + pane);
        }
        road.click("User Autostart", person.shown("User Autostart"));
        road.waitFor("the items again",
                     [](const roadtest::Snapshot& s) { return bool(s.find(Road::text("road-notes.desktop"))); });
        person.cleanAndConfirm();
        road.step("cleaned");
        EXPECT_FALSE(fs::exists(world.home() + "/.config/autostart/road-notes.desktop"));
    });
}

}  // namespace
