#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/FileDrag.h"
#include "tests/Integration/Display/driver/Person.h"
#include "tests/Platform/Archive/Support/CraftedArchive.h"

namespace {

namespace fs = std::filesystem;
using roadtest::contentsOf;
using roadtest::Control;
using roadtest::dragFileIn;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

const std::string notes = "alpha beta gamma\nsecond line\n";
const std::string letter = "dear bank\n";

// What a person keeps in their file manager: a note, a letter and an archive of photos.
void furnish(World& world) {
    world.write("Documents/notes.txt", notes);
    world.write("Documents/old-letter.txt", letter);
    testsupport::write7z(world.home() + "/Photos.rar", {{"one.jpg", "one"}});
}

// Dropping takes nothing away from the file manager: each file is where it was, as it was.
void expectKept(const World& world) {
    EXPECT_EQ(contentsOf(world.home() + "/Documents/notes.txt"), notes);
    EXPECT_EQ(contentsOf(world.home() + "/Documents/old-letter.txt"), letter);
    EXPECT_TRUE(fs::exists(world.home() + "/Photos.rar"));
}

// Files dragged in from a file manager reach the archive page, the viewer and the shredder: each
// drop area lights up under the drag, takes the file as a copy and its page shows the file.
TEST(DisplayRoad, APersonDragsFilesFromAFileManagerIntoTheDropAreasInEachLookAndLanguage) {
    roadtest::walkEachPass("drag-in", furnish, [](Person& person, World& world) {
        Road& road = person.road();
        person.toolKit();
        person.open("Unarchiver");
        dragFileIn(road, world.home() + "/Photos.rar", "archive-page");
        road.waitFor("the extraction path", [&](const Snapshot& s) { return bool(s.find(Road::text(world.home() + "/Photos"))); });
        road.step("archive-dropped");
        person.home();

        person.open("FileManager");
        road.click("View Files", person.shown("View Files"));
        road.waitFor("the empty history", [&](const Snapshot& s) { return bool(s.find(person.shown("No file has been viewed yet."))); });
        const std::string notesPath = world.home() + "/Documents/notes.txt";
        dragFileIn(road, notesPath, "viewer");
        const std::string digest = roadtest::md5Of(notesPath);
        ASSERT_EQ(digest.size(), 32u);
        road.waitFor("the note's digest", [&](const Snapshot& s) { return s.find(Road::text(digest)) && s.find(Road::text("notes.txt")); });
        road.step("note-viewed");

        road.click("Back", [&](const Control& c) { return c.toolTip == person.text("Back"); });
        road.click("Crush File", person.shown("Crush File"));
        // A click on its title makes the shredder's window the key one, also without a window manager.
        road.click("the shredder's title", person.shown("File Shredder"));
        dragFileIn(road, world.home() + "/Documents/old-letter.txt", "shredder");
        road.waitFor("the dropped letter", [](const Snapshot& s) { return bool(s.find(Road::text("old-letter.txt"))); });
        road.step("letter-dropped");
        expectKept(world);
    });
}

// The same in the single window: its file manager's landing and its archive landing.
TEST(DisplayRoad, APersonDragsFilesFromAFileManagerIntoTheSingleWindowsDropAreasInEachLookAndLanguage) {
    roadtest::walkEachPass(
        "alternate-drag-in", furnish,
        [](Person& person, World& world) {
            Road& road = person.road();
            person.openFromToolKitPage("FileManager");
            road.waitForControl("the landing", person.shown("Please add the file here ."));
            const std::string letterPath = world.home() + "/Documents/old-letter.txt";
            dragFileIn(road, letterPath, "file-manager");
            road.waitFor("the dropped letter's path", [&](const Snapshot& s) {
                return bool(s.find([&](const Control& c) { return c.toolTip == letterPath && c.kind == "platform::TextField"; }));
            });
            road.step("letter-dropped");

            road.click("Back", [](const Control& c) { return c.kind == "sweepora::NewBackBtnView"; });
            road.click("Unarchiver", Road::kindAndText("sweepora::MainBtnView", person.text("Unarchiver")));
            road.waitFor("the archive landing", [](const Snapshot& s) {
                return bool(s.find([](const Control& c) { return c.kind == "sweepora::DestinationView"; }));
            });
            dragFileIn(road, world.home() + "/Photos.rar", "archive-landing");
            road.waitFor("the extraction path", [&](const Snapshot& s) { return bool(s.find(Road::text(world.home() + "/Photos"))); });
            road.step("archive-dropped");
            expectKept(world);
        },
        roadtest::Bundle::sweepora);
}

}  // namespace
