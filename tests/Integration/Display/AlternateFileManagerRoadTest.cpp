#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/FileDrag.h"
#include "tests/Integration/Display/driver/Person.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

const std::string letter = "Documents/old-letter.txt";
const std::string notes = "Documents/notes.txt";

void furnish(World& world) {
    world.write(letter, "dear bank\n");
    world.write(notes, "alpha beta gamma\nsecond line\n");
}

// Gives the landing `path` through its drop area and waits until it is chosen.
void choose(Person& person, const std::string& path) {
    person.chooseThroughDropArea(path);
    person.road().waitFor("the chosen file's path", [&](const Snapshot& s) {
        return bool(s.find([&](const Control& c) { return c.toolTip == path && c.kind == "platform::TextField"; }));
    });
}

void clickButton(Person& person, const std::string& title) {
    person.road().click(title, Road::kindAndText("sweepora::WatchBtnView", person.text(title)));
}

// Through the single window's ToolKit page, with the real broker and root helper: the file manager's
// landing shreds a letter from its open panel once confirmed (gone from the disk through the
// helper), then shows a note's information in the viewer, unchanged.
TEST(DisplayRoad, APersonShredsALetterAndViewsANoteInTheSingleWindow) {
    roadtest::walkEachPass(
        "alternate-file-manager", furnish,
        [](Person& person, World& world) {
            Road& road = person.road();
            person.openFromToolKitPage("FileManager");
            road.waitForControl("the landing", person.shown("Please add the file here ."));
            road.step("landing");

            const std::string letterPath = world.home() + "/" + letter;
            choose(person, letterPath);
            road.step("letter-chosen");
            clickButton(person, "Shred Files");
            person.confirm("Shred the chosen item?");
            road.waitFor(
                "the shred's end", [&](const Snapshot& s) { return bool(s.find(person.shown("Shred Success"))); },
                std::chrono::seconds(60));
            road.step("shredded");
            EXPECT_FALSE(fs::exists(letterPath));
            road.click("OK",
                       [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("OK"); });
            road.waitForControl("the landing again", person.shown("Please add the file here ."));

            const std::string notesPath = world.home() + "/" + notes;
            choose(person, notesPath);
            clickButton(person, "View Files");
            const std::string digest = roadtest::md5Of(notesPath);
            ASSERT_EQ(digest.size(), 32u);
            road.waitFor("the note's digest", [&](const Snapshot& s) { return bool(s.find(Road::text(digest))); });
            // Its name over the three tables, which have no captions of their own.
            const Snapshot tables =
                road.waitFor("its name", [&](const Snapshot& s) { return bool(s.find(Road::text("notes.txt"))); });
            for (const char* caption : {"Base Information", "Additional Information"})
                EXPECT_FALSE(tables.find(Road::text(caption))) << caption;
            road.step("viewed");
            // The note's history row again shows the same note and its digest.
            road.click("the note's history row", [&](const Control& c) {
                return c.toolTip == notesPath && c.kind == "platform::TextField" && c.width > 300;
            });
            road.waitFor("the note's digest again", [&](const Snapshot& s) { return bool(s.find(Road::text(digest))); });
            road.step("history-row-again");
            EXPECT_EQ(roadtest::contentsOf(notesPath), "alpha beta gamma\nsecond line\n") << "viewing changes nothing";
            // A folder dragged in shows its digest and its sub-paths, and no other digest.
            roadtest::dragFileIn(road, world.home() + "/Documents", "folder-dragged");
            const Snapshot folder = road.waitFor(
                "the folder's sub-paths", [](const Snapshot& s) { return bool(s.find(Road::text("SubPath:"))); },
                std::chrono::seconds(30));
            EXPECT_TRUE(folder.find(Road::text("MD5:"))) << folder.describeKeyWindow();
            EXPECT_FALSE(folder.find(Road::text("SHA512:"))) << "a folder's SHA-512";
            road.step("folder-viewed");
        },
        roadtest::Bundle::sweeporaWithHelper);
}

}  // namespace
