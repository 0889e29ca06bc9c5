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

void furnish(World& world) { world.write(entry, "[Desktop Entry]\nName=Notes\n"); }

// Through the alternate skin's single window: the toolkit page's Maintenance button and its scan;
// on the root screen every utility pane, then the user's autostart entry removed from the disk, and
// back to the toolkit page. (The display road runs no helper, so the switch is not driven here.)
TEST(DisplayRoad, APersonRemovesAnAutostartEntryInTheSingleWindow) {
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
        roadtest::Bundle::sweepora);
}

}  // namespace
