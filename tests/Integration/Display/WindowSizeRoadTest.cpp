#include <QColor>
#include <QImage>
#include <functional>
#include <string>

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
// pass and the Japanese one the settings file is made only now. `atOnce` checks the light look
// before anything else redraws the window.
void darkThenLightOnTheDesktop(Person& person, const World& world, const std::string& step,
                               const std::function<void()>& atOnce) {
    Road& road = person.road();
    world.chooseDesktopTheme(true);
    road.waitFor("the dark look", keyWindowIsDark);
    road.step(step + "-dark");
    world.chooseDesktopTheme(false);
    road.waitFor("the light look", [](const Snapshot& s) { return !keyWindowIsDark(s); });
    atOnce();
    road.step(step + "-light");
}

// The rings' centre discs are light, and each legend's figures stand out from their card.
void statusPageIsLight(Person& person) {
    Road& road = person.road();
    road.settle();
    const Snapshot shot = *road.probe().snapshot();
    const auto rings = shot.all([](const Control& c) { return c.kind == "sweepora::DrawCyclesView"; });
    ASSERT_FALSE(rings.empty()) << "no ring on the status page";
    for (const auto& ring : rings) {
        // The large rings, above and below the centre's title, inside the disc.
        if (ring.height < 120) continue;
        const QImage pixels = road.pixelsOf(ring);
        for (const int dy : {-int(ring.height / 5), int(ring.height / 5)}) {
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

// The standard skin: the Status page redraws in a live change from Dark to Light (a settings file
// made while the application runs is followed), and the main window and System Junk's window keep
// their layouts whole when asked to be smaller, zoom and come back.
TEST(DisplayRoad, APersonResizesAndZoomsTheWindowsAndChangesTheDesktopsLook) {
    roadtest::walkEachPass(
        "window-sizes", [](World&) {},
        [](Person& person, World& world) {
            Road& road = person.road();
            road.waitFor("the status page", [&](const Snapshot& s) { return bool(s.find(person.shown("CPU"))); });
            darkThenLightOnTheDesktop(person, world, "status", [&] { statusPageIsLight(person); });
            person.toolKit();
            road.click("the Clean page", person.shown("Clean"));
            const Road::Matcher junk = person.shown("System Junk");
            road.waitForControl("the Clean page", junk);
            roadtest::keepsItsMinimum(person, 780, 563, "main-narrowed");
            roadtest::zoomsAndComesBack(person, junk, "main");
            person.open("System Junk");
            road.waitForControl("Scan", person.shown("Scan"));
            roadtest::zoomsAndComesBack(person, person.shown("Scan"), "junk-scan");
            person.scanOpenedAndView("System Junk");
            roadtest::keepsItsMinimum(person, 650, 519, "junk-result-narrowed");
        },
        roadtest::Bundle::standard, roadtest::LookFrom::desktopSettings);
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
            // A person changes the desktop's look with the window zoomed.
            roadtest::zoomsAndComesBack(person, memory, "status", roadtest::Centred::acrossAndDown, [&] {
                darkThenLightOnTheDesktop(person, world, "status", [&] { statusPageIsLight(person); });
            });
            statusPageIsLight(person);
            // Zoomed and resized by hand since, the window zooms again and comes back to that size.
            roadtest::resizeAfterAZoom(person, 1200, 720);
            roadtest::zoomsAndComesBack(person, memory, "status-resized");
        },
        roadtest::Bundle::sweepora, roadtest::LookFrom::desktopSettings);
}

}  // namespace
