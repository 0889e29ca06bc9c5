#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"

namespace {

using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// Longer than the rest the wheel takes before its next scroll begins another swipe.
void restTheWheel() { std::this_thread::sleep_for(std::chrono::milliseconds(700)); }

// A person tilts the mouse wheel sideways over the main window's top bar (X11's buttons 7 and 6,
// which carry no scroll phase): each tilt moves one module on, or back, however long it is held.
TEST(DisplayRoad, APersonTiltsTheWheelSidewaysToMoveBetweenModulesInEachLookAndLanguage) {
    roadtest::walkEachPass("module-swipe", [](World&) {}, [](Person& person, World&) {
        Road& road = person.road();
        const auto page = [&](const std::string& what, const std::string& shown, const std::string& gone) {
            return road.waitFor(what, [&](const Snapshot& s) {
                return s.find(person.shown(shown)) && !s.find(person.shown(gone));
            });
        };
        page("the status page", "CPU", "System Junk");
        const Control bar = road.waitForControl("the Clean module's button", Road::kindAndText("sweepora::BtnView", person.text("Clean")));
        const auto [x, y] = road.screenCentre(bar);
        road.step("status");

        road.session().scrollSideways(x, y, 1);
        page("the Clean page after one tilt to the right", "System Junk", "CPU");
        road.step("clean");

        restTheWheel();
        road.session().scrollSideways(x, y, -1);
        page("the status page after one tilt to the left", "CPU", "System Junk");

        // Held: the wheel repeats its button, one swipe all the same.
        restTheWheel();
        road.session().scrollSideways(x, y, 4, 40);
        page("the Clean page after a held tilt", "System Junk", "CPU");
        road.settle();
        const Snapshot held = road.probe().snapshot().value_or(Snapshot{});
        EXPECT_TRUE(held.find(person.shown("System Junk"))) << "a held tilt moved more than one module";
        road.step("held");

        restTheWheel();
        road.session().scrollSideways(x, y, 1);
        page("the ToolKit page after the next tilt", "Uninstaller", "System Junk");
        road.step("toolkit");
    });
}

}  // namespace
