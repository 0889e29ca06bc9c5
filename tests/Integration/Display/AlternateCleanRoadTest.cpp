#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"

namespace {

using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// What the system junk and the trash bins find in the person's home.
void furnishJunk(World& world) {
    world.write(".cache/road-app/cache.bin", std::string(40 * 1024, 'c'));
    world.write(".local/share/Trash/files/old letter.txt", std::string(12 * 1024, 't'));
    world.write(".local/share/Trash/info/old letter.txt.trashinfo",
                "[Trash Info]\nPath=/tmp/old letter.txt\nDeletionDate=2026-01-02T03:04:05\n");
}

// In the single window: from the home page to the clean page, a junk feature's scan screen scans the
// home, View waits for nothing more, and the trash bins' screen scans as well; back leads to the
// clean page each time.
TEST(DisplayRoad, APersonScansFromTheSingleWindowInEachLookAndLanguage) {
    roadtest::walkEachPass(
        "alternate-clean", furnishJunk,
        [](Person& person, World&) {
            Road& road = person.road();
            road.click("the Clean module", person.shown("Clean"));
            const auto feature = [&](const std::string& title) {
                return [&person, title](const Control& c) {
                    return c.kind == "sweepora::MainBtnView" && c.text == person.text(title);
                };
            };
            const auto startsWith = [&](const std::string& english) {
                return [&person, english](const Control& c) { return c.text.rfind(person.text(english), 0) == 0; };
            };
            for (const std::string title : {"System Junk", "Trash Bins"}) {
                road.click(title, feature(title));
                road.waitForControl(title + "'s scan screen", person.shown("Scan"));
                road.step(title + "-scan-screen");
                road.click("Scan", person.shown("Scan"));
                road.waitForControl("the scan's end", person.shown("Rescan"), std::chrono::seconds(60));
                const Snapshot found = road.waitFor("the bytes found", [&](const Snapshot& s) {
                    return bool(s.find([&](const Control& c) {
                        return c.text.rfind(person.text("View") + "(", 0) == 0 &&
                               c.text != person.text("View") + "(Zero KB)";
                    }));
                });
                road.step(title + "-scanned");
                // View opens the feature's result screen; its Back returns to the scan screen.
                road.click("View", startsWith("View"));
                road.click("the result's Back", [&](const Control& c) {
                    return c.kind == "platform::Button" && c.text == person.text("Back");
                });
                road.waitForControl("the scan screen again", person.shown("Rescan"));
                road.click("Back", [](const Control& c) { return c.kind == "sweepora::NewBackBtnView"; });
                road.waitForControl("the clean page", feature("Trash Bins"));
            }
        },
        roadtest::Bundle::sweepora);
}

}  // namespace
