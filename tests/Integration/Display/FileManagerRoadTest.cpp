#include <filesystem>
#include <string>

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/Integration/Display/driver/FileDrag.h"
#include "tests/Integration/Display/driver/Person.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

const std::string notes = "alpha beta gamma\nsecond line\n";  // 5 words, 29 characters, 2 lines

// Whether the key window is in the dark look.
bool keyWindowIsDark(const Snapshot& s) {
    for (const auto& w : s.windows)
        if (w.isKey) return w.isDark;
    return false;
}

// Whether `control` is drawn as a text of the dark look is: light pixels on a mostly dark ground.
bool drawnLightOnDark(Road& road, const Control& control) {
    const QImage pixels = road.pixelsOf(control);
    int light = 0, dark = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const int lightness = pixels.pixelColor(x, y).lightness();
            light += lightness >= 180;
            dark += lightness < 100;
        }
    return light > 0 && dark * 2 > pixels.width() * pixels.height();
}

// A note to look at and a letter to shred.
void furnish(World& world) {
    world.write("Documents/notes.txt", notes);
    world.write("Documents/old-letter.txt", "dear bank\n");
}

// From the ToolKit page: the file manager shows a note dragged in from another program with its digest
// and counts, then the shredder is given a letter through its open panel.
TEST(DisplayRoad, APersonViewsAFilesDetailsCountsItsWordsAndGivesTheShredderALetterInEachLookAndLanguage) {
    roadtest::walkEachPass("file-manager", furnish, [](Person& person, World& world) {
        Road& road = person.road();
        person.toolKit();
        person.open("FileManager");
        road.step("landing");
        road.click("View Files", person.shown("View Files"));
        // The viewer remembers nothing from an earlier start: the note comes by dragging it in.
        road.waitFor("the empty viewer", [&](const Snapshot& s) {
            return bool(s.find(person.shown("Drag the file to here and view the information.")));
        });
        roadtest::dragFileIn(road, world.home() + "/Documents/notes.txt", "file-manager");
        road.click("the viewed note", Road::text("notes.txt"));
        const std::string digest = roadtest::md5Of(world.home() + "/Documents/notes.txt");
        ASSERT_EQ(digest.size(), 32u);
        road.waitFor("the note's digest", [&](const Snapshot& s) { return bool(s.find(Road::text(digest))); });
        // Its creation date and its two digests, their labels as they stand in every language.
        road.waitFor("its rows", [&](const Snapshot& s) {
            return s.find(Road::text(person.text("Create") + " :")) && s.find(Road::text("MD5 :")) &&
                   s.find(Road::text("SHA 512 :"));
        });
        road.step("details");
        // The desktop's look changed from light to dark while the note is shown: its name, the
        // information's titles and its preview are drawn light on dark, as the rest of the page
        // is; then back to the pass's own look.
        world.chooseDesktopTheme(false);
        road.waitFor("the light look", [](const Snapshot& s) { return !keyWindowIsDark(s); });
        world.chooseDesktopTheme(true);
        road.waitFor("the dark look", keyWindowIsDark);
        const auto lightOnDark = [&](const std::string& what, const Road::Matcher& matches) {
            road.waitFor(what + " drawn light", [&](const Snapshot& s) {
                const auto found = s.find(matches);
                return found && drawnLightOnDark(road, *found);
            });
        };
        // The name above the information, not the history row's.
        lightOnDark("the note's name", [](const Control& c) { return c.text == "notes.txt" && c.x > 400; });
        lightOnDark("the path's title", Road::text(person.text("Path") + " :"));
        lightOnDark("the note's preview", [](const Control& c) { return c.text.starts_with("alpha beta gamma"); });
        road.step("details-dark");
        world.chooseDesktopTheme(person.pass().look == "Dark");
        road.waitFor("the pass's own look",
                     [&](const Snapshot& s) { return keyWindowIsDark(s) == (person.pass().look == "Dark"); });
        // The base panel and the additional one are divided by a one-point line across the pane.
        const Snapshot panels = road.probe().snapshot().value_or(Snapshot{});
        EXPECT_TRUE(panels.find([](const Control& c) { return c.kind == "platform::View" && c.height == 1 && c.width > 300; }))
            << "the line between the panels";
        // The note's history row again: it is shown already, so nothing is read again.
        const std::string notesPath = world.home() + "/Documents/notes.txt";
        road.click("the shown note's row", [&](const Control& c) { return c.text == "notes.txt" && c.toolTip == notesPath; });
        const Snapshot again = road.probe().snapshot().value_or(Snapshot{});
        EXPECT_TRUE(again.find(Road::text(digest))) << "the digest stays";
        EXPECT_FALSE(again.find(Road::text("Calculating"))) << "nothing is read again";
        road.step("shown-row-again");
        road.click("Count Words", person.shown("Count Words"));
        // Its headings read as they stand, in English, whatever the language.
        road.waitFor("the count window", [&](const Snapshot& s) {
            return bool(s.find(Road::text("Words"))) && bool(s.find(Road::text("5")));
        });
        road.step("counted");
        EXPECT_EQ(roadtest::contentsOf(world.home() + "/Documents/notes.txt"), notes) << "viewing changes nothing";

        // The shredder takes the letter from its open panel and asks before it shreds.
        road.click("Back", [&](const Control& c) { return c.toolTip == person.text("Back"); });
        road.click("Crush File", person.shown("Crush File"));
        person.chooseThroughDropArea(world.home() + "/Documents/old-letter.txt");
        road.waitFor("the chosen letter", [](const Snapshot& s) { return bool(s.find(Road::text("old-letter.txt"))); });
        road.step("letter-chosen");
        // The pointer over the way home lights it up, and off it the button rests again.
        const auto home = [](const Control& c) { return c.kind == "sweepora::HomeBackView"; };
        const Control way = road.waitForControl("the way home", home);
        const QImage resting = road.pixelsOf(way);
        road.hover(way);
        road.waitFor("the way home lit", [&](const Snapshot& s) {
            const auto shown = s.find(home);
            return shown && road.pixelsOf(*shown) != resting;
        });
        // Its tool tip comes up over it in a window of the toolkit's own: the screen alone.
        road.shootScreen("home-hovered");
        road.hover(road.waitForControl("Crush", person.shown("Crush")));
        road.waitFor("the way home at rest", [&](const Snapshot& s) {
            const auto shown = s.find(home);
            return shown && road.pixelsOf(*shown) == resting;
        });
        road.click("Crush", person.shown("Crush"));
        person.confirm("Shred the chosen item?");
        // This world cannot install the privileged helper: the shred fails, says the install's own
        // reason, and the letter is kept.
        person.toldWhy(person.shown("Shred Failed"), sweepora::noAuthorizationAgentText, "shred-ended");
        EXPECT_EQ(roadtest::contentsOf(world.home() + "/Documents/old-letter.txt"), "dear bank\n");
    }, roadtest::Bundle::standard, roadtest::LookFrom::desktopSettings);
}

// The viewer of a person who viewed nothing yet says so in its empty history, rather than showing a
// blank box.
TEST(DisplayRoad, APersonWhoViewedNothingYetIsToldSoByTheViewerInEachLookAndLanguage) {
    roadtest::walkEachPass("nothing-viewed", [](World& world) { world.write("Documents/old-letter.txt", "dear bank\n"); }, [](Person& person, World&) {
        Road& road = person.road();
        person.toolKit();
        person.open("FileManager");
        road.click("View Files", person.shown("View Files"));
        const Snapshot empty = road.waitFor("the empty history's words", [&](const Snapshot& s) { return bool(s.find(person.shown("No file has been viewed yet."))); });
        // Nothing to count yet: no title-less Count Words button.
        EXPECT_TRUE(empty.all([](const Control& c) { return c.kind.find("BtnView") != std::string::npos && c.text.empty(); }).empty())
            << empty.describeKeyWindow();
        road.step("nothing-viewed");
    });
}

}  // namespace
