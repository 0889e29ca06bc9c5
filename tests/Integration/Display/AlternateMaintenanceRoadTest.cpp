#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "App/Service/Maintenance/MaintenanceClean.h"
#include "tests/Integration/Display/MaintenanceRoadSteps.h"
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

const std::string admin = "etc/xdg/autostart/road-admin.desktop";

const std::string switched = ".config/autostart/road-todo.desktop";

// The user's entries, a system-wide one that a package installed and one that no package did.
void furnish(World& world) {
    world.write(entry, "[Desktop Entry]\nName=Notes\n");
    world.write(switched, "[Desktop Entry]\nName=Todo\n");
    world.writeBelowRoot("etc/xdg/autostart/road-agent.desktop", "[Desktop Entry]\nName=Agent\n");
    world.writeBelowRoot("var/lib/dpkg/info/road-agent.list", "/etc/xdg\n/etc/xdg/autostart/road-agent.desktop\n");
    world.writeBelowRoot(admin, "[Desktop Entry]\nName=Admin\n");
}

// The texts on the list row of `label` besides the label itself: a size, when the row shows one.
std::vector<Control> textsBeside(const Snapshot& shot, const Control& label) {
    return shot.all([&](const Control& c) {
        return c.window == label.window && c.kind == "platform::TextField" && c.text != label.text && !c.text.empty() &&
               c.x > label.x && c.x < label.x + label.width + 100 &&
               std::abs((c.y + c.height / 2) - (label.y + label.height / 2)) < label.height / 2;
    });
}

// Through the alternate skin's single window, with the real broker and root helper: the toolkit
// page's Maintenance button and its scan; on the root screen the user's autostart entry switched off
// (parked beside its folder) and on again through the helper, leaving no parking folder; the
// package's system-wide entry unticked, never tickable, switched off and on for this user by the
// override in the user's folder; every utility pane (a flush through the helper, keeping awake and
// stopping), then a clean of the user's entry and of a system-wide one that no package installed:
// the user's removed from the disk, the system's switched off for this user and kept; an entry
// switched off and on again, then cleaned, removed as scanned; and back to the toolkit page.
TEST(DisplayRoad, APersonSwitchesAnAutostartEntryOffAndOnThenRemovesItInTheSingleWindow) {
    roadtest::walkEachPass(
        "alternate-maintenance", furnish,
        [](Person& person, World& world) {
            Road& road = person.road();
            // View before any scan: the lists say so, never that nothing was found.
            roadtest::openMaintenanceInSingleWindow(person);
            road.click("View", [](const Control& c) { return c.kind == "sweepora::WatchBtnView"; });
            roadtest::toldNoScanYet(person, "maintenance-before-scan");
            road.click("Back",
                       [&](const Control& c) { return c.kind == "platform::Button" && c.text == person.text("Back"); });
            road.click("the scan screen's Back", [](const Control& c) { return c.kind == "sweepora::NewBackBtnView"; });
            roadtest::scanAndViewMaintenanceInSingleWindow(person);
            const auto item = [](const Snapshot& s) { return bool(s.boxBeside("road-notes.desktop")); };
            EXPECT_EQ(road.waitFor("the items", item).boxBeside("road-notes.desktop")->state, "0")
                << "the user's entry starts unticked";
            road.step("maintenance-items");
            // The categories have no Select All of their own: the one there is stands over the items.
            {
                const Snapshot shot = road.probe().snapshot().value_or(Snapshot{});
                const auto category = shot.find(person.shown("User Autostart"));
                ASSERT_TRUE(category);
                for (const auto& label : shot.all([&](const Control& c) {
                         return c.kind == "platform::TextField" &&
                                (c.text == person.text("Select All") || c.text == person.text("Deselect All"));
                     }))
                    EXPECT_GT(label.x, category->x + category->width) << "a Select All beside the categories";
                road.step("maintenance-no-categories-select-all");
            }
            roadtest::flip(road, "road-notes.desktop", "Off");
            road.step("maintenance-switched-off");
            EXPECT_FALSE(fs::exists(world.home() + "/" + entry));
            EXPECT_EQ(roadtest::contentsOf(world.home() + "/" + parked), "[Desktop Entry]\nName=Notes\n");
            roadtest::flip(road, "road-notes.desktop", "On");
            EXPECT_TRUE(fs::exists(world.home() + "/" + entry));
            EXPECT_FALSE(fs::exists(world.home() + "/" + parked));
            EXPECT_TRUE(fs::is_directory(world.home() + "/.config/autostart Display"));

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
            roadtest::flip(road, agent, "Off");
            road.step("maintenance-system-off");
            EXPECT_NE(roadtest::contentsOf(override).find("Hidden=true"), std::string::npos);
            EXPECT_TRUE(fs::exists(world.world() + "/etc/xdg/autostart/" + agent));
            roadtest::flip(road, agent, "On");
            EXPECT_FALSE(fs::exists(override));
            // The utility panes are this window's own: no size on their rows, the battery's charge
            // or its absence, keep-awake with its own Sleep and Stop, DNS with its own button.
            for (const char* pane : {"Battery", "Sleep", "Flush DNS Cache"}) {
                const Control label = road.waitForControl(pane, person.shown(pane));
                EXPECT_TRUE(textsBeside(road.probe().snapshot().value(), label).empty()) << pane;
                road.click(label);
                road.step(std::string("maintenance-") + pane);
                if (std::string(pane) != "Flush DNS Cache") {
                    EXPECT_FALSE(road.probe().snapshot()->find(Road::kindAndText("platform::Button", person.text("Clean"))))
                        << pane << ": the bottom button is for the items only";
                }
            }
            road.click("Flush DNS Cache", person.shown("Flush DNS Cache"));
            road.waitForControl("the DNS pane", person.shown("Recommendations:"));
            road.click("the pane's Clean", Road::kindAndText("platform::Button", person.text("Clean")));
            const Snapshot answered = road.waitFor("the flush's answer", [](const Snapshot& s) {
                return s.find(Road::text("Clean Succes")) || s.find(Road::text("Clean Error"));
            });
            road.step("maintenance-dns-answered");
            // Without systemd-resolved the helper says so, in the person's language.
            if (answered.find(Road::text("Clean Error")) && !fs::exists("/usr/bin/resolvectl")) {
                EXPECT_TRUE(answered.find(person.shown(
                    "resolvectl is not installed: there is no systemd-resolved cache to flush here.")));
            }
            // The notice's only button is an OK button.
            road.click("OK", [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("OK"); });
            road.click("Sleep", person.shown("Sleep"));
            road.click("the pane's Sleep", [&](const Control& c) {
                return c.kind == "platform::Button" && c.text == person.text("Sleep");
            });
            road.waitForControl("Sleep disabled", [&](const Control& c) {
                return c.kind == "platform::Button" && c.text == person.text("Sleep") && !c.enabled;
            });
            // Where the login manager cannot be reached the lock is refused, however late systemd-inhibit
            // says so on a loaded machine: the step shows that answer.
            if (std::system("systemd-inhibit --list >/dev/null 2>&1") != 0) {
                road.waitForControl("why it cannot keep awake", [&](const Control& c) {
                    return c.text.starts_with(person.text(
                        "The computer cannot be kept awake: the login manager (systemd-logind) is not running."));
                });
            }
            road.step("maintenance-sleeping");
            road.click("Stop", Road::kindAndText("platform::Button", person.text("Stop")));
            road.waitForControl("Sleep again", [&](const Control& c) {
                return c.kind == "platform::Button" && c.text == person.text("Sleep") && c.enabled;
            });
            // Ticked, its clean cancelled at the question, then a re-scan that finds a second entry:
            // every box shows its entry's state, and none is ticked.
            road.click("User Autostart", person.shown("User Autostart"));
            person.tickBeside("road-notes.desktop", "1");
            road.click("Clean", Road::kindAndText("platform::Button", person.text("Clean")));
            road.waitFor("the confirmation", [&](const Snapshot& s) { return bool(s.find(person.shown("Cancel"))); });
            road.click("Cancel",
                       [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("Cancel"); });
            world.write(".config/autostart/road-mail.desktop", "[Desktop Entry]\nName=Mail\n");
            road.click("Back",
                       [&](const Control& c) { return c.kind == "platform::Button" && c.text == person.text("Back"); });
            const auto viewButton = [&](const Control& c) {
                return c.kind == "sweepora::WatchBtnView" && c.text.rfind(person.text("View") + "(", 0) == 0;
            };
            const std::string before = road.waitForControl("View", viewButton).text;
            road.click("Rescan", person.shown("Rescan"));
            const Control rescanned = road.waitForControl(
                "View after the re-scan", [&](const Control& c) { return viewButton(c) && c.text != before; },
                std::chrono::seconds(60));
            // The scan's end titles its button as the settings table words it, in every language.
            road.waitForControl("Rescan as the settings word it", Road::text("Rescan"));
            road.step("maintenance-rescan-untranslated");
            road.click(rescanned);
            road.click("User Autostart", person.shown("User Autostart"));
            const Snapshot again = road.waitFor(
                "the entries again", [](const Snapshot& s) { return bool(s.boxBeside("road-mail.desktop")); },
                std::chrono::seconds(60));
            road.step("maintenance-rescanned");
            for (const std::string& name :
                 {std::string("road-notes.desktop"), std::string("road-mail.desktop"), person.text("User Autostart")}) {
                ASSERT_TRUE(again.boxBeside(name)) << name;
                EXPECT_EQ(again.boxBeside(name)->state, "0") << name;
            }

            // The clean removes the user's ticked entry and switches the ticked system-wide one off
            // for this user, never through the helper's removal: every user's file stays.
            road.click("System Autostart", person.shown("System Autostart"));
            person.tickBeside("road-admin.desktop", "1");
            road.click("User Autostart", person.shown("User Autostart"));
            road.waitFor("the items again", item);
            person.tickBeside("road-notes.desktop", "1");
            // Not the shared clean step: the alert after it has a button of the confirmation's title.
            road.click("Clean", Road::kindAndText("platform::Button", person.text("Clean")));
            person.confirm("Are you sure to delete the selected files?");
            person.toldWhy(person.shown("Not Everything Was Removed"), sweepora::MaintenanceClean::switchedOffForYou,
                           "maintenance-system-entry-switched-off");
            road.step("maintenance-cleaned");
            EXPECT_FALSE(road.probe().snapshot()->find([&](const Control& c) {
                return c.text.rfind(person.text("Cleaned"), 0) == 0;
            })) << "no clean's figure stays on the page";
            EXPECT_FALSE(fs::exists(world.home() + "/" + entry));
            EXPECT_TRUE(fs::exists(world.world() + "/" + admin)) << "every user's entry stays";
            EXPECT_NE(roadtest::contentsOf(world.home() + "/.config/autostart/road-admin.desktop").find("Hidden=true"),
                      std::string::npos);
            road.click("System Autostart", person.shown("System Autostart"));
            road.waitFor("the system entry off", [](const Snapshot& s) {
                const auto toggle = s.find(roadtest::switchOnRowOf(s, "road-admin.desktop"));
                return toggle && toggle->state == "0";
            });
            road.step("maintenance-system-entry-off");

            // An entry switched off and on again by its own switch is still the one the scan found:
            // the next clean removes it and keeps nothing as changed since the scan.
            road.click("User Autostart", person.shown("User Autostart"));
            roadtest::flip(road, "road-todo.desktop", "Off");
            roadtest::flip(road, "road-todo.desktop", "On");
            person.tickBeside("road-todo.desktop", "1");
            road.click("Clean", Road::kindAndText("platform::Button", person.text("Clean")));
            person.confirm("Are you sure to delete the selected files?");
            const auto removedOrKept = [&](const Snapshot& s) {
                return s.find(person.shown("Not Everything Was Removed")) ||
                       (!s.find(Road::text("road-todo.desktop")) && !s.find(person.shown("Confirm")));
            };
            const Snapshot switchedCleaned = road.waitFor("the entry removed, or kept with a word", removedOrKept);
            road.step("maintenance-switched-entry-cleaned");
            EXPECT_FALSE(switchedCleaned.find(person.shown("Not Everything Was Removed")))
                << switchedCleaned.describeKeyWindow();
            EXPECT_FALSE(fs::exists(world.home() + "/" + switched));

            road.click("Back", [&](const Control& c) { return c.kind == "platform::Button" && c.text == person.text("Back"); });
            road.click("the scan screen's Back", [](const Control& c) { return c.kind == "sweepora::NewBackBtnView"; });
            road.waitFor("the toolkit page", [&](const Snapshot& s) { return bool(s.find(person.shown("Maintenance"))); });
        },
        roadtest::Bundle::sweeporaWithHelper);
}

}  // namespace
