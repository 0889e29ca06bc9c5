/*
 * Drives the hiding of files through the real window, checking each step both on screen and, where
 * a file moves, on the disk. walkEachPass takes one callback that fills the home and one that acts
 * as the person, and the steps in the second build on one another: the passcode set at the start
 * is the one typed on the way back in. Controls are found by kind and translated text in snapshots
 * of the screen, and each action is followed by a wait for its visible effect before the next one
 * relies on it.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/FileDrag.h"
#include "tests/Integration/Display/driver/Person.h"
#include "tests/Integration/Display/driver/SlowIcons.h"

namespace {

namespace fs = std::filesystem;
using roadtest::contentsOf;
using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// Kept in one place because the file is written from it and, once hidden and shown again, compared
// with it byte for byte.
const std::string planText = "the plan, in plain words\n";

// Through the single window: the toolkit page's Hide button, the overview's Hide choice, a new
// passcode in the passcode window, a file hidden from the drop area and shown again by its switch,
// its type ticked into the size bar, a search that leaves no row, home to the overview and in again
// with the passcode typed once, where a file dragged in from a file manager is chosen.
TEST(DisplayRoad, APersonHidesAndShowsAFileInTheSingleWindowInEachLookAndLanguage) {
    roadtest::walkEachPass(
        "alternate-hide",
        [](World& world) {
            world.write("Documents/secret-plan.txt", planText);
            world.write("Documents/diary.txt", "dear diary\n");
            roadtest::furnishSlowIcons(world);
        },
        [](Person& person, World& world) {
            Road& road = person.road();
            road.click("ToolKit", Road::kindAndText("sweepora::MainBtnView", person.text("ToolKit")));
            road.click("Hide", Road::kindAndText("sweepora::MainBtnView", person.text("Hide")));
            // The kind matters as much as the text: "Hide" is a MainBtnView on the toolkit page, a
            // WatchBtnView on the overview and a BtnView beside the drop area, so text alone could
            // match the wrong step.
            const auto choice = Road::kindAndText("sweepora::WatchBtnView", person.text("Hide"));
            road.waitFor("the hide overview", [&](const Snapshot& s) { return bool(s.find(choice)); });
            road.step("hide-overview");
            road.click("the Hide choice", choice);
            road.waitFor("the passcode window", [&](const Snapshot& s) { return s.windows.size() > 1; });
            // If no snapshot can be had, an empty one stands in, and the count of fields below
            // fails with a message instead of an empty optional being read.
            const Snapshot sheet = road.probe().snapshot().value_or(Snapshot{});
            const auto fields = sheet.emptyKeyWindowFields();
            // Two empty fields mean a new passcode is being set, typed once and repeated. The
            // ASSERT macros return from this lambda only, not from the test around it.
            ASSERT_EQ(fields.size(), 2u) << sheet.describeKeyWindow();
            for (const auto& field : fields) {
                road.click(field);
                road.type("road-pass-42");
            }
            road.step("passcode-typed");
            road.click("Confirm", Road::kindAndText("sweepora::BtnView", person.text("Confirm")));
            // A single window left shows that the passcode window has closed; the drop area shows
            // that the tab behind it is ready.
            road.waitFor("the hidden items tab", [&](const Snapshot& s) {
                return s.windows.size() == 1 && s.find([](const Control& c) { return c.kind == "sweepora::DestinationView"; });
            });
            road.step("hidden-items");
            const std::string secret = world.home() + "/Documents/secret-plan.txt";
            road.click("the drop area", [](const Control& c) { return c.kind == "sweepora::DestinationView"; });
            person.chooseInOpenPanel(secret);
            road.waitFor("the chosen file", [&](const Snapshot& s) { return bool(s.find(Road::text("secret-plan.txt"))); });
            road.click("Hide", Road::kindAndText("sweepora::BtnView", person.text("Hide")));
            // A hidden file is listed without its extension, so "secret-plan" cannot be confused
            // with the "secret-plan.txt" shown when it was chosen.
            const auto hiddenRow = [](const Control& c) {
                return c.kind == "sweepora::HideDetailTitleTextField" && c.text == "secret-plan";
            };
            // Both halves are needed: the file gone from its folder, and its row in the list.
            road.waitFor("the hidden file", [&](const Snapshot& s) { return !fs::exists(secret) && s.find(hiddenRow); });
            road.step("file-hidden");
            const Snapshot hidden = road.probe().snapshot().value_or(Snapshot{});
            const auto title = hidden.find(hiddenRow);
            ASSERT_TRUE(title);
            // The row's switch is found by position: it starts right of the title and overlaps it
            // in height. For a title at x 100, y 200, 80 wide and 20 high, a switch at x 300, y
            // 195, 30 high fits, since 300 > 180, 195 < 220 and 225 > 200. One at y 240 belongs to
            // another row.
            const auto toggle = hidden.find([&](const Control& c) {
                return c.kind == "sweepora::CheckBtn" && c.x > title->x + title->width && c.y < title->y + title->height &&
                       c.y + c.height > title->y;
            });
            ASSERT_TRUE(toggle) << hidden.describeKeyWindow();
            road.click(*toggle);
            road.waitFor("the file shown again", [&](const Snapshot&) { return fs::exists(secret); });
            road.step("file-shown");
            EXPECT_EQ(contentsOf(secret), planText);

            const std::string selected = person.text("Selected") + " ";
            // The bar is recognised by its translated first word and a space, because the rest of
            // its text changes with what is ticked.
            const auto sizeBar = [&](const Snapshot& s) {
                return s.find([&](const Control& c) { return c.text.rfind(selected, 0) == 0; });
            };
            // The text before ticking is kept as the baseline, so the later wait needs only a
            // change and no exact size, which holds in each language.
            const auto untickedBar =
                sizeBar(road.waitFor("the size bar", [&](const Snapshot& s) { return bool(sizeBar(s)); }));
            ASSERT_TRUE(untickedBar);
            person.tickBeside(person.text("File"), "1");
            road.waitFor("the ticked type in the size bar", [&](const Snapshot& s) {
                const auto bar = sizeBar(s);
                return bar && bar->text != untickedBar->text;
            });
            road.step("type-ticked");

            road.click("the search field", [](const Control& c) { return c.kind == "platform::SearchField"; });
            road.type("no such file");
            road.key("Return");
            // The size bar must still be there, or leaving the page would pass for a search that
            // found nothing.
            road.waitFor("no row left", [&](const Snapshot& s) { return !s.find(hiddenRow) && sizeBar(s); });
            road.step("searched");

            road.click("Home", [](const Control& c) { return c.kind == "sweepora::HomeBackView"; });
            road.waitFor("the hide overview again", [&](const Snapshot& s) { return bool(s.find(choice)); });
            road.click("the Hide choice", choice);
            road.waitFor("the passcode window again", [&](const Snapshot& s) { return s.windows.size() > 1; });
            const Snapshot again = road.probe().snapshot().value_or(Snapshot{});
            // The prompt and the single empty field tell this apart from the first visit: the
            // passcode now exists and is asked for once, not set again.
            ASSERT_TRUE(again.find(Road::text(person.text("Enter Password")))) << again.describeKeyWindow();
            const auto input = again.emptyKeyWindowFields();
            ASSERT_EQ(input.size(), 1u) << again.describeKeyWindow();
            road.click(input.front());
            road.type("road-pass-42");
            road.step("passcode-entered");
            road.click("Confirm", Road::kindAndText("sweepora::BtnView", person.text("Confirm")));
            road.waitFor("the hidden items tab again", [&](const Snapshot& s) {
                // The Reset button marks the hidden items tab this time, together with the
                // passcode window being gone.
                return s.windows.size() == 1 && s.find(Road::kindAndText("sweepora::BtnView", person.text("Reset")));
            });

            // A file dragged in from a file manager is chosen as one named in the open panel is.
            roadtest::dragFileIn(road, world.home() + "/Documents/diary.txt", "hider");
            // The file's name appearing is the same sign of being chosen as for the one picked in
            // the open panel.
            road.waitFor("the dragged diary", [](const Snapshot& s) { return bool(s.find(Road::text("diary.txt"))); });
            road.step("diary-chosen");
            // An entry whose icon decodes for many seconds is chosen at once; one whose icon
            // decodes at once shows it.
            roadtest::dropEntriesOn(road, world, "hider", "Player.desktop", Road::text);
        },
        roadtest::Bundle::sweepora);
}

}  // namespace
