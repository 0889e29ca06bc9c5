#include <QColor>
#include <QImage>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"
#include "tests/Integration/Display/driver/Pixels.h"
#include "tests/Integration/Display/driver/WindowSizes.h"

namespace {

using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

bool keyWindowIsDark(const Snapshot& s) {
    for (const auto& w : s.windows)
        if (w.isKey) return w.isDark;
    return false;
}

// The person picks a dark GTK theme, then a light one, while the application runs: in the light
// pass and the Japanese one the settings file is made only now.
void darkThenLightOnTheDesktop(Person& person, const World& world, const std::string& step) {
    Road& road = person.road();
    world.chooseDesktopTheme(true);
    road.waitFor("the dark look", keyWindowIsDark);
    road.step(step + "-dark");
    world.chooseDesktopTheme(false);
    road.waitFor("the light look", [](const Snapshot& s) { return !keyWindowIsDark(s); });
    road.step(step + "-light");
}

// The standard skin: the main window and System Junk's window keep their layouts whole when asked
// to be smaller, zoom and come back, and the look follows a settings file made while it runs.
TEST(DisplayRoad, APersonResizesAndZoomsTheWindowsAndChangesTheDesktopsLook) {
    roadtest::walkEachPass(
        "window-sizes", [](World&) {},
        [](Person& person, World& world) {
            Road& road = person.road();
            // The Clean page: the Status page's figures change every few seconds.
            person.toolKit();
            road.click("the Clean page", person.shown("Clean"));
            const Road::Matcher junk = person.shown("System Junk");
            road.waitForControl("the Clean page", junk);
            roadtest::keepsItsMinimum(person, 780, 563, "main-narrowed");
            roadtest::zoomsAndComesBack(person, junk, "main");
            darkThenLightOnTheDesktop(person, world, "main");
            person.open("System Junk");
            road.waitForControl("Scan", person.shown("Scan"));
            roadtest::zoomsAndComesBack(person, person.shown("Scan"), "junk-scan");
            person.scanOpenedAndView("System Junk");
            roadtest::keepsItsMinimum(person, 650, 519, "junk-result-narrowed");
        },
        roadtest::Bundle::standard, roadtest::LookFrom::desktopSettings);
}

// A ring's centre disc is the card's light colour, and each legend's figures stand out from it.
void statusPageIsLight(Person& person) {
    Road& road = person.road();
    road.settle();
    const Snapshot shot = *road.probe().snapshot();
    const auto rings = shot.all([](const Control& c) { return c.kind == "sweepora::DrawCyclesView"; });
    ASSERT_FALSE(rings.empty()) << "no ring on the status page";
    for (const auto& ring : rings) {
        const QImage pixels = road.pixelsOf(ring);
        // Above and below the centre's title, inside the disc.
        for (const int dy : {-int(ring.height / 4), int(ring.height / 4)}) {
            const QColor at = pixels.pixelColor(pixels.width() / 2, pixels.height() / 2 + dy);
            EXPECT_GE(at.lightness(), 200) << "a ring's centre stayed dark";
        }
    }
    const auto figures = shot.all(
        [](const Control& c) { return c.kind == "platform::TextField" && !c.text.empty() && c.text.back() == '%'; });
    ASSERT_FALSE(figures.empty()) << "no legend on the status page";
    for (const auto& figure : figures)
        EXPECT_GE(roadtest::Pixels::contrastWithCorner(road.pixelsOf(figure)), 60) << figure.text << " is faint";
}

// The Status page's figures as shown now.
std::string figuresOf(const Snapshot& shot) {
    std::string figures;
    for (const auto& c : shot.controls)
        if (c.kind == "platform::TextField" && !c.text.empty() && c.text.back() == '%') figures += c.text + " ";
    return figures;
}

// Waits (a refresh's interval at most) until the figures change, so the next refresh is seconds away.
void justAfterARefresh(Road& road) {
    const std::string before = figuresOf(*road.probe().snapshot());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (std::chrono::steady_clock::now() < until) {
        if (const auto now = road.probe().snapshot(); now && figuresOf(*now) != before) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// The single window: it keeps its layout whole when asked to be smaller, the Status page follows a
// zoomed window, and a live change from Dark to Light redraws the page's rings and legends.
TEST(DisplayRoad, APersonResizesAndZoomsTheSingleWindowAndChangesTheDesktopsLook) {
    roadtest::walkEachPass(
        "single-window-sizes", [](World&) {},
        [](Person& person, World& world) {
            Road& road = person.road();
            const Road::Matcher status = Road::kindAndText("sweepora::MainBtnView", person.text("Status"));
            road.waitForControl("the home page", status);
            roadtest::keepsItsMinimum(person, 988, 588, "home-narrowed");
            road.click("Status", status);
            const Road::Matcher memory = person.shown("Memory");
            road.waitForControl("the status dashboard", memory);
            road.setBeforeStep([&road] { justAfterARefresh(road); });
            // A person changes the desktop's look with the window zoomed.
            roadtest::zoomsAndComesBack(person, memory, "status", roadtest::Centred::acrossAndDown, [&] {
                darkThenLightOnTheDesktop(person, world, "status");
                statusPageIsLight(person);
            });
            statusPageIsLight(person);
        },
        roadtest::Bundle::sweepora, roadtest::LookFrom::desktopSettings);
}

}  // namespace
