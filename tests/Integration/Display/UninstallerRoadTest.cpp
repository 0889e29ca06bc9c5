#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/UninstallerRoadSteps.h"
#include "tests/Integration/Display/driver/Person.h"
#include "tests/Integration/Display/driver/Texts.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Person;
using roadtest::World;

// Two applications installed by hand, each with its leftovers: an AppImage and a bundle with its icon.
void furnish(World& world) {
    world.write("Applications/Notes-2.1.0-x86_64.AppImage", std::string(3000, 'a'));
    world.write(".config/Notes/settings.json", std::string(500, 's'));
    world.write(".config/Notes/window.json", std::string(300, 'w'));
    world.write(".cache/notes/blob", std::string(700, 'c'));
    world.write(
        "Applications/Editor.app/Contents/Info.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
        "<string>org.example.Editor</string><key>CFBundleIconFile</key><string>Editor.svg</string></dict></plist>\n");
    // Its own icon, shown in its row instead of the feature's picture.
    world.write(
        "Applications/Editor.app/Contents/Resources/Editor.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><rect x=\"4\" y=\"4\" width=\"56\" "
        "height=\"56\" rx=\"12\" fill=\"#2f7de1\"/><path d=\"M18 46 L22 34 L40 16 L48 24 L30 42 Z\" "
        "fill=\"#ffffff\"/></svg>\n");
    world.write("Applications/Editor.app/Contents/MacOS/run", std::string(2000, 'b'));
    world.write(".config/Editor/prefs.conf", std::string(400, 'p'));
    world.write(".config/notesapp/keep.conf", "unrelated");
}

// From the ToolKit page: the uninstaller scans the home; the person opens a leftover folder of one
// application, whose files' rows end where the folder's does, and cleans one file of it alone; then
// ticks the application and cleans it, and exactly that application and its leftovers leave the disk.
// While the result shows, the window's header is folded away; Back brings it again.
TEST(DisplayRoad, APersonUninstallsOneApplicationInEachLookAndLanguage) {
    roadtest::walkEachPass("uninstaller", furnish, [](Person& person, World& world) {
        roadtest::Road& road = person.road();
        const std::string home = world.home() + "/";
        person.toolKit();
        person.scanAndView("Uninstaller");
        person.seeTheHeaderFold();
        road.click("the application", roadtest::Road::text("Notes-2.1.0-x86_64.AppImage"));
        const roadtest::Snapshot opened = person.openRow("Notes", "window.json");
        road.step("leftover-opened");
        const auto inside = opened.find(roadtest::Road::text("window.json"));
        const auto folder = opened.find([](const roadtest::Control& c) {
            return c.text == "Notes" && c.kind.find("TitleTextField") != std::string::npos;
        });
        const auto list = opened.listAround(*inside);
        ASSERT_TRUE(folder && list) << opened.describeKeyWindow();
        EXPECT_EQ(opened.rowContentRight(*inside), opened.rowContentRight(*folder));
        EXPECT_LE(opened.rowContentRight(*inside), list->x + list->width);
        roadtest::cleanOneFileOfTheOpenedLeftover(person, road, home);
        person.tickBeside("Notes-2.1.0-x86_64.AppImage", "1");
        road.step("application-ticked");
        // A change of language from the menu reaches the result page when it is next shown: its
        // selected size keeps its words until Back and View show the page again.
        const bool english = person.pass().language == "en";
        const roadtest::Texts mine(person.pass().language), other(english ? "ja" : "en");
        const auto selectionIn = [](const roadtest::Texts& words) {
            return [selection = words("Selection") + " "](const roadtest::Control& c) {
                return c.text.rfind(selection, 0) == 0;
            };
        };
        const auto switchTo = [&](const roadtest::Texts& from, const roadtest::Texts& to, const std::string& name) {
            road.chooseFromMenu({from("Settings"), from("Language"), name});
            road.settle();
            EXPECT_TRUE(road.probe().snapshot().value_or(roadtest::Snapshot{}).find(selectionIn(from)))
                << "the result page keeps its words";
            road.click("Back", [&](const roadtest::Control& c) {
                return c.kind == "platform::Button" && c.toolTip == from("Back");
            });
            // The scan page, shown again, is in the new language already; the result page follows.
            road.click("View", roadtest::Road::text(to("View")));
            road.waitForControl("the selection in the new language", selectionIn(to));
        };
        switchTo(mine, other, english ? "日本語" : "English");
        road.step("language-switched-shown-again");
        switchTo(other, mine, english ? "English" : "日本語");
        person.cleanAndConfirm();
        road.step("uninstalled");
        for (const char* gone : {"Applications/Notes-2.1.0-x86_64.AppImage", ".config/Notes", ".cache/notes"})
            EXPECT_FALSE(fs::exists(home + gone)) << gone;
        for (const char* kept :
             {"Applications/Editor.app/Contents/MacOS/run", ".config/Editor/prefs.conf", ".config/notesapp/keep.conf"})
            EXPECT_TRUE(fs::exists(home + kept)) << kept;
        person.backToTheHeader();
        // Closed with its frame's close button, the window comes back from its button.
        if (!person.pass().windowManager) return;
        person.closeWithFrameButton();
        road.step("closed");
        person.open("Uninstaller");
        road.step("reopened");
    });
}

}  // namespace
