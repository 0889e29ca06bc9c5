#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <QImage>

#include "tests/Integration/Display/driver/Person.h"
#include "tests/Integration/Display/driver/Texts.h"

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

const roadtest::ShownWindow& keyWindow(const Snapshot& shot) {
    for (const auto& w : shot.windows)
        if (w.isKey) return w;
    throw std::runtime_error("no key window");
}

// Where the home page's controls are, by text, in the content.
std::map<std::string, std::pair<double, double>> placesOf(const Snapshot& shot) {
    std::map<std::string, std::pair<double, double>> places;
    for (const auto& c : shot.controls)
        if (!c.text.empty() && c.window == keyWindow(shot).index) places.emplace(c.text, std::pair(c.x, c.y));
    return places;
}

// Window, Zoom: the window fills the screen's work area with its menu bar and frame on the screen,
// and is drawn whole at the new size; Zoom again brings back the size and places it had.
void zoomAndBack(Person& person) {
    Road& road = person.road();
    const Snapshot before = road.waitFor("the home page", [&](const Snapshot& s) {
        return bool(s.find(bigButton(person.text("Clean"))));
    });
    const auto size = [](const Snapshot& s) { return std::pair(keyWindow(s).contentWidth, keyWindow(s).contentHeight); };
    road.chooseFromMenu({person.text("Window"), person.text("Zoom")});
    const Snapshot zoomed = road.waitFor("the zoomed window", [&](const Snapshot& s) {
        return size(s).first > size(before).first && s.find(bigButton(person.text("Clean")));
    });
    const QImage screen = road.session().grab();
    const auto& window = keyWindow(zoomed);
    const auto [x, y] = road.session().origin(window.xWindow);
    EXPECT_GE(y, 0) << "the menu bar is above the screen";
    EXPECT_GE(x, 0);
    EXPECT_LE(x + window.contentX + window.contentWidth, screen.width());
    EXPECT_LE(y + window.contentY + window.contentHeight, screen.height());
    for (const auto& m : zoomed.menus)
        if (m.inBar) {
            EXPECT_GE(m.y, 0) << m.title;
        }
    road.step("zoomed");
    road.chooseFromMenu({person.text("Window"), person.text("Zoom")});
    const Snapshot back = road.waitFor("the window at its size again", [&](const Snapshot& s) {
        return size(s) == size(before) && s.find(bigButton(person.text("Clean")));
    });
    EXPECT_EQ(placesOf(back), placesOf(before)) << "the layout did not come back";
    road.step("unzoomed");
}

// A live switch of language from the Settings menu: every menu title is in the new language and
// shown in the bar, none behind an overflow button.
void switchLanguageLive(Person& person) {
    Road& road = person.road();
    const bool english = person.pass().language == "en";
    const roadtest::Texts other(english ? "ja" : "en");
    road.chooseFromMenu({person.text("Settings"), person.text("Language"), english ? "日本語" : "English"});
    road.waitFor("the menu bar in the other language", [&](const Snapshot& s) {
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
    EXPECT_TRUE(settled.find(bigButton(other("Clean")))) << "the page kept its old language";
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
            zoomAndBack(person);
            switchLanguageLive(person);
        },
        roadtest::Bundle::sweepora);
}

}  // namespace
