#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "App/Service/Maintenance/MaintenanceClean.h"
#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/Integration/Display/MaintenanceRoadSteps.h"
#include "tests/Integration/Display/driver/Person.h"
#include "tests/Integration/Display/driver/Texts.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

const std::string admin = "etc/xdg/autostart/road-admin.desktop";

// The user's own entry and a system-wide one that no package installed.
void furnish(World& world) {
    world.write(".config/autostart/road-notes.desktop", "[Desktop Entry]\nName=Notes\n");
    world.writeBelowRoot(admin, "[Desktop Entry]\nName=Admin\n");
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
// as it is when clicked. Then Scan and View: the user's entry comes unticked; without the helper
// (this world cannot install it) its switch and the DNS flush say the install's own reason. A
// ticked system-wide entry is switched off for this user by the clean, its file kept, and the
// user's entry, ticked, is removed from the disk.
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
        roadtest::toldNoScanYet(person, "items-before-scan");
        road.click(battery);
        road.step("pane-Battery-without-scan");
        const Snapshot rows = road.waitFor("the Battery row", [&](const Snapshot& s) { return bool(s.boxBeside(battery)); });
        for (const auto& beside : textsBeside(rows, battery))
            ADD_FAILURE() << "the Battery row shows " << beside.text << " at " << beside.x << "," << beside.y << " beside "
                          << battery.x << "," << battery.y;
        const auto box = rows.boxBeside(battery);
        EXPECT_EQ(box->state, "0") << "no clean acts on the battery";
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
        const Snapshot items =
            road.waitFor("the items", [](const Snapshot& s) { return bool(s.boxBeside("road-notes.desktop")); });
        EXPECT_EQ(items.boxBeside("road-notes.desktop")->state, "0") << "the user's entry starts unticked";
        road.step("items-unticked");
        roadtest::selectAllThenNone(person, "select-all");
        // The row has no reveal button; its switch stands inside the list.
        const auto toggle = items.find(roadtest::switchOnRowOf(items, "road-notes.desktop"));
        ASSERT_TRUE(toggle);
        EXPECT_FALSE(items.find([](const Control& c) { return c.kind == "sweepora::DetailOpenFileBtnView"; }))
            << items.describeKeyWindow();
        const auto list = items.listAround(*toggle);
        ASSERT_TRUE(list);
        EXPECT_LE(toggle->x + toggle->width, list->x + list->width);
        const std::string why = sweepora::noAuthorizationAgentText;
        road.click("the entry's switch", roadtest::switchOnRowOf(items, "road-notes.desktop"));
        person.toldWhy(person.shown("The item could not be switched."), why, "switch-without-helper");
        EXPECT_TRUE(fs::exists(world.home() + "/.config/autostart/road-notes.desktop"));
        for (const char* pane : {"Battery", "Sleep", "Flush DNS Cache"}) {
            road.click(pane, person.shown(pane));
            road.step(std::string("pane-") + pane);
        }
        road.click("the pane's Clean", Road::kindAndText("platform::Button", person.text("Clean")));
        person.toldWhy(person.shown("Clean Error"), why, "dns-without-helper");

        // A clean of the ticked system-wide entry switches it off for this user and says so.
        road.click("System Autostart", person.shown("System Autostart"));
        person.tickBeside("road-admin.desktop", "1");
        // Not the shared clean step: the alert after it has a button of the confirmation's title.
        road.click("Clean", Road::kindAndText("platform::Button", person.text("Clean")));
        person.confirm("Are you sure to delete the selected files?");
        person.toldWhy(person.shown("Not Everything Was Removed"), sweepora::MaintenanceClean::switchedOffForYou,
                       "system-entry-switched-off");
        EXPECT_TRUE(fs::exists(world.world() + "/" + admin)) << "every user's entry stays";
        EXPECT_NE(roadtest::contentsOf(world.home() + "/.config/autostart/road-admin.desktop").find("Hidden=true"),
                  std::string::npos);
        road.waitFor("the entry off", [](const Snapshot& s) {
            const auto toggle = s.find(roadtest::switchOnRowOf(s, "road-admin.desktop"));
            return toggle && toggle->state == "0";
        });

        // Ticked, its clean cancelled at the question, then a re-scan that finds a second entry:
        // every box shows its entry's state, and none is ticked.
        road.click("User Autostart", person.shown("User Autostart"));
        person.tickBeside("road-notes.desktop", "1");
        road.click("Clean", Road::kindAndText("platform::Button", person.text("Clean")));
        road.waitFor("the confirmation", [&](const Snapshot& s) { return bool(s.find(person.shown("Cancel"))); });
        road.click("Cancel", [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("Cancel"); });
        world.write(".config/autostart/road-mail.desktop", "[Desktop Entry]\nName=Mail\n");
        road.click("Back",
                   [&](const Control& c) { return c.kind == "platform::Button" && c.toolTip == person.text("Back"); });
        road.click("Re-scan", Road::kindAndText("platform::Button", person.text("Re-scan")));
        road.click(road.waitForControl("View", person.shown("View"), std::chrono::seconds(60)));
        road.click("User Autostart", person.shown("User Autostart"));
        const Snapshot again = road.waitFor(
            "the entries again", [](const Snapshot& s) { return bool(s.boxBeside("road-mail.desktop")); },
            std::chrono::seconds(60));
        road.step("rescanned");
        for (const std::string& name :
             {std::string("road-notes.desktop"), std::string("road-mail.desktop"), person.text("User Autostart")}) {
            ASSERT_TRUE(again.boxBeside(name)) << name;
            EXPECT_EQ(again.boxBeside(name)->state, "0") << name;
        }
        person.tickBeside("road-notes.desktop", "1");
        person.cleanAndConfirm();
        road.step("cleaned");
        EXPECT_FALSE(fs::exists(world.home() + "/.config/autostart/road-notes.desktop"));

        // A change of language from the menu words the page anew: the size line says the selection.
        const roadtest::Texts chosen(person.pass().language);
        const bool english = person.pass().language == "en";
        const roadtest::Texts other(english ? "ja" : "en");
        const auto sizeLine = [](const roadtest::Texts& texts, const char* word) {
            return [wanted = texts(word) + " "](const Control& c) { return c.text.rfind(wanted, 0) == 0; };
        };
        road.waitFor("what the clean took", [&](const Snapshot& s) { return bool(s.find(sizeLine(chosen, "Clean"))); });
        road.chooseFromMenu({person.text("Settings"), person.text("Language"), english ? "日本語" : "English"});
        const Snapshot switched = road.waitFor("the selection in the other language", [&](const Snapshot& s) {
            return bool(s.find(sizeLine(other, "Selection")));
        });
        road.step("cleaned-language-switched");
        EXPECT_FALSE(switched.find(sizeLine(other, "Clean"))) << switched.describeKeyWindow();
    });
}

}  // namespace
