#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"
#include "tests/Integration/Display/driver/SlowIcons.h"

namespace {

using roadtest::Control;
using roadtest::dropEntriesOn;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// What the archive page shows for an item it packs: the archive's path, named after the item.
Road::Matcher packedInto(const std::string& name) {
    const std::string stem = name.substr(0, name.rfind('.'));
    return [stem](const Control& c) { return c.text.find(stem) != std::string::npos && c.text.ends_with(".rar"); };
}

// Each drop area takes an entry whose icon decodes for many seconds at once, with the generic
// picture of a file, and the window answers meanwhile; an entry whose icon decodes at once shows
// it. One road a drop area: an icon decoding holds those asked after it.
TEST(DisplayRoad, TheArchivePageTakesAnItemWhoseIconDecodesSlowlyAtOnceInEachLookAndLanguage) {
    roadtest::walkEachPass("slow-icon-archive", roadtest::furnishSlowIcons, [](Person& person, World& world) {
        person.toolKit();
        person.open("Unarchiver");
        dropEntriesOn(person.road(), world, "archive-page", "Viewer.desktop", packedInto);
        person.home();
    });
}

TEST(DisplayRoad, TheViewerTakesAnItemWhoseIconDecodesSlowlyAtOnceInEachLookAndLanguage) {
    roadtest::walkEachPass("slow-icon-viewer", roadtest::furnishSlowIcons, [](Person& person, World& world) {
        Road& road = person.road();
        person.toolKit();
        person.open("FileManager");
        road.click("View Files", person.shown("View Files"));
        road.waitFor("the empty history", [&](const Snapshot& s) { return bool(s.find(person.shown("No file has been viewed yet."))); });
        // The viewer shows the entry's text in the icon's place.
        roadtest::dropWhileItsIconDecodes(road, world, "viewer", "Player.desktop", Road::text);
        road.click("Back", [&](const Control& c) { return c.toolTip == person.text("Back"); });
        road.waitForControl("the file manager", person.shown("Crush File"));
    });
}

TEST(DisplayRoad, TheShredderTakesAnItemWhoseIconDecodesSlowlyAtOnceInEachLookAndLanguage) {
    roadtest::walkEachPass("slow-icon-shredder", roadtest::furnishSlowIcons, [](Person& person, World& world) {
        Road& road = person.road();
        person.toolKit();
        person.open("FileManager");
        road.click("Crush File", person.shown("Crush File"));
        road.click("the shredder's title", person.shown("File Shredder"));
        dropEntriesOn(road, world, "shredder", "Viewer.desktop", Road::text);
        road.click("Crush", person.shown("Crush"));
        road.waitFor("the question", [&](const Snapshot& s) { return bool(s.find(person.shown("Shred the chosen item?"))); });
        road.step("asked");
        person.pressAlertButton([&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("Cancel"); });
        road.waitFor("the question gone", [&](const Snapshot& s) { return !s.find(person.shown("Shred the chosen item?")); });
    });
}

// The same in the single window: its file manager's landing and its archive landing.
TEST(DisplayRoad, TheSingleWindowsFileManagerTakesAnItemWhoseIconDecodesSlowlyAtOnceInEachLookAndLanguage) {
    roadtest::walkEachPass(
        "alternate-slow-icon-file-manager", roadtest::furnishSlowIcons,
        [](Person& person, World& world) {
            Road& road = person.road();
            person.openFromToolKitPage("FileManager");
            road.waitForControl("the landing", person.shown("Please add the file here ."));
            dropEntriesOn(road, world, "file-manager", "Player.desktop", [&](const std::string& name) -> Road::Matcher {
                const std::string path = roadtest::slowIconEntry(world, name);
                return [path](const Control& c) { return c.toolTip == path && c.kind == "platform::TextField"; };
            });
            road.click("Back", [](const Control& c) { return c.kind == "sweepora::NewBackBtnView"; });
            road.waitForControl("the toolkit page", Road::kindAndText("sweepora::MainBtnView", person.text("Unarchiver")));
        },
        roadtest::Bundle::sweepora);
}

TEST(DisplayRoad, TheSingleWindowsArchiveLandingTakesAnItemWhoseIconDecodesSlowlyAtOnceInEachLookAndLanguage) {
    roadtest::walkEachPass(
        "alternate-slow-icon-archive", roadtest::furnishSlowIcons,
        [](Person& person, World& world) {
            Road& road = person.road();
            person.openFromToolKitPage("Unarchiver");
            road.waitFor("the archive landing", [](const Snapshot& s) {
                return bool(s.find([](const Control& c) { return c.kind == "sweepora::DestinationView"; }));
            });
            dropEntriesOn(road, world, "archive-landing", "Viewer.desktop", packedInto);
            road.click("Back", [](const Control& c) { return c.kind == "sweepora::NewBackBtnView"; });
            road.waitForControl("the toolkit page", Road::kindAndText("sweepora::MainBtnView", person.text("Unarchiver")));
        },
        roadtest::Bundle::sweepora);
}

}  // namespace
