#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"

namespace {

using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// A big button of the single window's pages.
Road::Matcher bigButton(const std::string& text) {
    return [text](const Control& c) { return c.kind == "sweepora::MainBtnView" && c.text == text; };
}

// A module's row of the sidebar: its title.
Road::Matcher sidebarRow(const std::string& text) {
    return [text](const Control& c) { return c.kind == "platform::TextField" && c.text == text; };
}

// The Sweepora bundle's window: the home page, the status dashboard through its big button, then the
// sidebar's Clean and ToolKit rows, and back home.
TEST(DisplayRoad, APersonWalksTheSingleWindowInEachLookAndLanguage) {
    roadtest::walkEachPass(
        "single-window", [](World&) {},
        [](Person& person, World&) {
            Road& road = person.road();
            road.waitFor("the home page", [&](const Snapshot& s) {
                return s.find(bigButton(person.text("Status"))) && s.find(bigButton(person.text("ToolKit"))) &&
                       s.find(person.shown("Click on the following functions"));
            });
            road.step("home");
            road.click("Status", bigButton(person.text("Status")));
            road.waitFor("the status dashboard", [&](const Snapshot& s) {
                return s.find(person.shown("Memory")) && s.find(person.shown("Disk")) && s.find(person.shown("CPU")) &&
                       !s.find(bigButton(person.text("Status")));
            });
            road.step("status");
            road.click("the Clean row", sidebarRow(person.text("Clean")));
            road.waitFor("the clean page", [&](const Snapshot& s) { return !s.find(person.shown("Memory")); });
            road.step("clean");
            road.click("the ToolKit row", sidebarRow(person.text("ToolKit")));
            road.waitFor("the toolkit page", [&](const Snapshot& s) {
                return s.find(bigButton(person.text("Uninstaller"))) && s.find(bigButton(person.text("Hide")));
            });
            road.step("toolkit");
            road.click("Home", Road::kindAndText("sweepora::BtnView", person.text("Home")));
            road.waitFor("the home page again",
                         [&](const Snapshot& s) { return bool(s.find(bigButton(person.text("Clean")))); });
            road.step("home-again");
        },
        roadtest::Bundle::sweepora);
}

}  // namespace
