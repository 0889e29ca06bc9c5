/*
 * Walks a person through the main pages of the single window and ends by changing its language
 * while it is open. Each leg clicks a control, waits until a predicate over a snapshot holds, then
 * records a named step, so no step is taken before its page has appeared. Controls are found by
 * kind together with text, because one title can stand both on a big button and in the sidebar.
 * The language switch reads the home page, so the walk returns there first.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"
#include "tests/Integration/Display/driver/Texts.h"
#include "tests/Integration/Display/driver/WindowSizes.h"

namespace {

using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// A big button of the single window's pages.
Road::Matcher bigButton(const std::string& text) {
    // The text is captured by value, so the matcher stays valid after the caller's temporary
    // string is gone.
    return [text](const Control& c) { return c.kind == "sweepora::MainBtnView" && c.text == text; };
}

// A module's row of the sidebar: its title.
Road::Matcher sidebarRow(const std::string& text) {
    return [text](const Control& c) { return c.kind == "platform::TextField" && c.text == text; };
}

// The key window's menu bar and content heights.
std::pair<int, int> barAndContentHeights(const Snapshot& shot) {
    for (const auto& w : shot.windows)
        if (w.isKey && !w.isDialog) return {w.menuBarBottom, w.contentHeight};
    // Reached when no window is key or the key one is a dialog.
    return {-1, -1};
}

// A live switch of language from the Settings menu: every menu title is in the new language and
// shown in the bar, none behind an overflow button, and the window keeps its height.
void switchLanguageLive(Person& person) {
    Road& road = person.road();
    const bool english = person.pass().language == "en";
    // A pass in "en" switches to "ja"; a pass in any other language switches to "en".
    const roadtest::Texts other(english ? "ja" : "en");
    const auto before = barAndContentHeights(*road.probe().snapshot());
    // The first two titles are in the language still showing, while the last is the target
    // language's own name and is not looked up.
    road.chooseFromMenu({person.text("Settings"), person.text("Language"), english ? "日本語" : "English"});
    road.waitFor("the menu bar in the other language", [&](const Snapshot& s) {
        // One title in the bar is enough to end the wait; the loop below checks all five, and that
        // they are shown, once the window has settled.
        return std::any_of(s.menus.begin(), s.menus.end(),
                           [&](const auto& m) { return m.inBar && m.title == other("Window"); });
    });
    road.settle();
    const Snapshot settled = *road.probe().snapshot();
    for (const std::string title : {"File", "Settings", "Edit", "Window", "Help"}) {
        const bool there = std::any_of(settled.menus.begin(), settled.menus.end(), [&](const auto& m) {
            return m.inBar && m.title == other(title) && m.shown;
        });
        EXPECT_TRUE(there) << other(title) << " is not shown in the menu bar";
    }
    for (const auto& m : settled.menus) {
        EXPECT_NE(m.title, "\u00bb") << "the menu bar overflows";
    }
    // This needs the home page to be open, as its Clean button is the one looked for.
    EXPECT_TRUE(settled.find(bigButton(other("Clean")))) << "the page kept its old language";
    EXPECT_EQ(barAndContentHeights(settled), before) << "the menu bar and the content keep their heights";
    road.step("language-switched");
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
                // The missing Status button shows that the home page has gone, not merely that the
                // figures' labels are present.
                return s.find(person.shown("Memory")) && s.find(person.shown("Disk")) && s.find(person.shown("CPU")) &&
                       !s.find(bigButton(person.text("Status")));
            });
            road.step("status");
            road.click("the Clean row", sidebarRow(person.text("Clean")));
            // The sidebar's Clean row was there before the click, so the wait is for the
            // dashboard's Memory to go.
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
            road.waitFor("the home page",
                         [&](const Snapshot& s) { return bool(s.find(bigButton(person.text("Clean")))); });
            roadtest::zoomsAndComesBack(person, bigButton(person.text("Clean")), "home", roadtest::Centred::across);
            // Last, because nothing switches the language back and the matchers above use the
            // pass's own texts.
            switchLanguageLive(person);
        },
        roadtest::Bundle::sweepora);
}

}  // namespace
