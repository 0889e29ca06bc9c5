/*
 * Drives the single window of a world without the privileged helper through three jobs that need
 * it, in one session: switching off an autostart entry, flushing the DNS cache and shredding a
 * file. Each refusal must show the same reason text. The entry and the letter are then looked up
 * on disk, since a message alone would not prove that nothing was changed.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/Integration/Display/MaintenanceRoadSteps.h"
#include "tests/Integration/Display/driver/Person.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// Both paths are relative to the world's home: furnish writes them as they stand, and the checks
// put home() and a slash in front.
const std::string entry = ".config/autostart/road-notes.desktop";
const std::string letter = "Documents/old-letter.txt";

void furnish(World& world) {
    world.write(entry, "[Desktop Entry]\nName=Notes\n");
    world.write(letter, "dear bank\n");
}

// In the single window of a world that cannot install the privileged helper (nothing there can ask
// for the password): the autostart switch, the DNS flush and the file manager's shredder each fail
// saying the install's own reason and how to install what is missing, and change nothing.
TEST(DisplayRoad, APersonWithoutTheHelperIsToldWhyInTheSingleWindow) {
    roadtest::walkEachPass(
        "alternate-without-helper", furnish,
        [](Person& person, World& world) {
            Road& road = person.road();
            // One text serves all three refusals, so a job that words its reason differently fails
            // here.
            const std::string why = sweepora::noAuthorizationAgentText;
            roadtest::scanAndViewMaintenanceInSingleWindow(person);
            const Snapshot items = road.waitFor(
                "the items", [](const Snapshot& s) { return bool(s.find(Road::text("road-notes.desktop"))); });
            // The switch is looked up by its row in the snapshot just taken, so the wait for the
            // entry's name has to come first.
            road.click("the entry's switch", roadtest::switchOnRowOf(items, "road-notes.desktop"));
            person.toldWhy(person.shown("The item could not be switched."), why, "switch-without-helper");
            EXPECT_TRUE(fs::exists(world.home() + "/" + entry));

            road.click("Flush DNS Cache", person.shown("Flush DNS Cache"));
            road.waitForControl("the DNS pane", person.shown("Recommendations:"));
            road.click("the pane's Clean", Road::kindAndText("platform::Button", person.text("Clean")));
            // This window shows the pane's titles as they stand.
            person.toldWhy(Road::text("Clean Error"), why, "dns-without-helper");

            road.click("Back",
                       [&](const Control& c) { return c.kind == "platform::Button" && c.text == person.text("Back"); });
            road.click("the scan screen's Back", [](const Control& c) { return c.kind == "sweepora::NewBackBtnView"; });
            road.click("FileManager", Road::kindAndText("sweepora::MainBtnView", person.text("FileManager")));
            road.waitForControl("the landing", person.shown("Please add the file here ."));
            const std::string letterPath = world.home() + "/" + letter;
            person.chooseThroughDropArea(letterPath);
            // The chosen file is recognised by its full path in a text field's tooltip, not by the
            // text the field displays.
            road.waitFor("the chosen letter", [&](const Snapshot& s) {
                return bool(
                    s.find([&](const Control& c) { return c.toolTip == letterPath && c.kind == "platform::TextField"; }));
            });
            road.click("Shred Files", Road::kindAndText("sweepora::WatchBtnView", person.text("Shred Files")));
            person.confirm("Shred the chosen item?");
            person.toldWhy(person.shown("Shred Fail"), why, "shred-without-helper");
            // Comparing the contents, not mere existence, also catches a letter that was
            // overwritten but left in place.
            EXPECT_EQ(roadtest::contentsOf(letterPath), "dear bank\n");
        },
        roadtest::Bundle::sweepora);
}

}  // namespace
