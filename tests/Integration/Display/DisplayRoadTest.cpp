/*
 * Walks a person through the junk scan, the trash and the hidden-file vault on a real display,
 * checking after the steps both what the windows show and what is on disk. One world is furnished
 * for the whole walk, and its stages run in a fixed order, each starting from the page the one
 * before left or from the main window. Items are ticked selectively, so that each clean has
 * something to remove and something to spare. A second test furnishes a folder that cannot be
 * written to and expects the vault's refusal.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/FileDrag.h"
#include "tests/Integration/Display/driver/Person.h"
#include "tests/Integration/Display/driver/Pixels.h"

namespace {

namespace fs = std::filesystem;
using roadtest::contentsOf;
using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// Caches, stale temporary files, a trash and a document to hide.
void furnish(World& world) {
    // Three caches, so that one can be spared: alpha and gamma get ticked and cleaned, beta stays
    // and is searched for later.
    for (const char* name : {"alpha", "beta", "gamma"})
        world.write(std::string(".cache/road-") + name + "/data.bin", std::string(4000, 'c'));
    // These lie in the world's own tmp folder, outside the home, and are backdated to count as
    // stale.
    for (const char* name : {"stale-one.tmp", "stale-two.tmp"}) {
        const std::string file = world.writeBelowRoot(std::string("tmp/") + name, std::string(3000, 't'));
        // 3 * 86400 is 259200 seconds, so the files look three days old.
        const std::time_t old = std::time(nullptr) - 3 * 86400;
        // The first entry is the access time, the second the modification time; both are set back
        // alike.
        const timespec times[2] = {{old, 0}, {old, 0}};
        ::utimensat(AT_FDCWD, file.c_str(), times, 0);
    }
    ::chmod((world.world() + "/tmp").c_str(), 01777);
    // A trashed item is a pair: the file under files/ and its record of the same name plus
    // .trashinfo under info/. Cleaning is later checked on both halves.
    for (const char* name : {"old-letter.txt", "old-photo.png", "old-notes.txt"}) {
        world.write(std::string(".local/share/Trash/files/") + name, std::string(5000, 'x'));
        world.write(std::string(".local/share/Trash/info/") + name + ".trashinfo",
                    std::string("[Trash Info]\nPath=/home/someone/") + name + "\nDeletionDate=2026-01-02T03:04:05\n");
    }
    // The contents and the mode 0640 are what vault() expects to find again once the file has been
    // hidden and shown.
    world.write("Documents/secret-plan.txt", "the plan, in plain words\n");
    ::chmod((world.home() + "/Documents/secret-plan.txt").c_str(), 0640);
    world.write("Documents/diary.txt", "dear diary\n");
}

// Ends on the Clean page, from which systemJunk() opens its feature without navigating first.
void pages(Person& person) {
    Road& road = person.road();
    road.waitFor("the status page", [&](const Snapshot& s) { return bool(s.find(person.shown("CPU"))); });
    road.step("status-page");
    person.toolKit();
    road.step("toolkit-page");
    road.click("the Clean page", person.shown("Clean"));
    road.step("clean-page");
}

// The feature's glyph in the middle of the scan ring stands out from the ring's disc in each look.
void ringGlyphStandsOut(Person& person) {
    Road& road = person.road();
    // The glyph is picked out by its size, an image view of exactly 64 by 64; a change of that
    // size in the window would leave this wait without a match.
    const Control glyph = road.waitForControl("the ring's glyph", [](const Control& c) {
        return c.kind == "platform::ImageView" && c.width == 64 && c.height == 64;
    });
    // Pixels are compared next, so the screen has to come to rest before they are read.
    road.settle();
    EXPECT_GE(roadtest::Pixels::contrastWithCorner(road.pixelsOf(glyph)), 60) << "the ring's glyph is faint";
}

// Cleans two of three caches while the temporary files stay unticked, then leaves that category
// partly ticked and a search word set, and scans again to see which of the two survives: the word
// does, the ticks do not.
void systemJunk(Person& person, const World& world) {
    Road& road = person.road();
    person.open("System Junk");
    ringGlyphStandsOut(person);
    person.scanOpenedAndView("System Junk");
    person.seeTheHeaderFoldAndComeBack();
    // The second argument is the state the box must end in: "0" is off, "1" on. With the whole
    // category off, both stale files must outlive the clean.
    person.tickBeside(person.text("Temporary Files"), "0");
    road.step("category-unticked");
    road.click("Cache Files", person.shown("Cache Files"));
    person.tickBeside("road-alpha", "1");
    person.tickBeside("road-gamma", "1");
    road.step("items-ticked");
    // A search leaves one cache: the right Select All is off meanwhile; the search cleared, the
    // ticks are as they were.
    person.search("beta", "road-beta", "road-alpha");
    person.selectAllDuringSearch(false);
    // An empty word hides nothing, so the name expected to be absent is one that no list holds.
    person.search("", "road-alpha", "no such cache");
    // Escape answers the confirmation as Cancel does.
    const auto clean = person.cleanButton();
    // The matcher is kept in a variable because the wait after the re-scan uses it again to
    // recognise the result page.
    road.click("Clean", clean);
    road.waitFor("the confirmation", [&](const Snapshot& s) { return bool(s.find(person.shown("Confirm"))); });
    road.key("Escape");
    road.waitFor("the confirmation gone", [&](const Snapshot& s) { return !s.find(person.shown("Confirm")); });
    const std::string caches = world.home() + "/.cache/";
    // Checked only once the confirmation has closed, so the answer to it has already been taken.
    EXPECT_TRUE(fs::exists(caches + "road-alpha")) << "Escape cleaned";
    person.cleanAndConfirm();
    road.step("cleaned");
    EXPECT_FALSE(fs::exists(caches + "road-alpha"));
    EXPECT_TRUE(fs::exists(caches + "road-beta/data.bin"));
    EXPECT_FALSE(fs::exists(caches + "road-gamma"));
    EXPECT_TRUE(fs::exists(world.world() + "/tmp/stale-one.tmp"));
    EXPECT_TRUE(fs::exists(world.world() + "/tmp/stale-two.tmp"));

    // A category left partly ticked: the re-scan ticks none of its files.
    road.click(person.text("Temporary Files"), person.shown("Temporary Files"));
    person.tickBeside("stale-one.tmp", "1");
    // One of the two files is ticked, so the category's box is neither "0" nor "1" but "-1", the
    // mixed state.
    road.waitFor("the category partly ticked", [&](const Snapshot& s) {
        const auto box = s.boxBeside(person.text("Temporary Files"));
        return box && box->state == "-1";
    });
    // The search for "beta" needs the caches listed again; the temporary files were on show until
    // here.
    road.click(person.text("Cache Files"), person.shown("Cache Files"));

    // The search word stays for the re-scan's list too, until the next search.
    person.search("beta", "road-beta", "stale-one.tmp");
    road.click("Back", [&](const Control& c) { return c.kind == "platform::Button" && c.toolTip == person.text("Back"); });
    road.click("Re-scan", person.shown("Re-scan"));
    // View appears when the scan is through, hence the longer limit of 60 seconds.
    road.click(road.waitForControl("View", person.shown("View"), std::chrono::seconds(60)));
    // The search field shows once the top bar has folded away.
    const auto searchField = [](const Control& c) { return c.kind == "platform::SearchField"; };
    const Snapshot again = road.waitFor("the result again with its search field",
                                        [&](const Snapshot& s) { return s.find(clean) && s.find(searchField); });
    const auto search = again.find(searchField);
    ASSERT_TRUE(search);
    EXPECT_EQ(search->text, "beta");
    EXPECT_FALSE(again.find(Road::text("stale-one.tmp"))) << "the re-scan's list ignores the search word";
    // The word has to be cleared before the temporary files are looked at: "beta" is in neither of
    // their names, so their rows would stay filtered out.
    person.search("", "road-beta", "no such file");
    road.click(person.text("Temporary Files"), person.shown("Temporary Files"));
    // A label without a box counts as not ready, so the wait also covers the time until the rows
    // are listed. The category's own box must have gone from "-1" to "0" too.
    road.waitFor("every temporary file, none ticked", [&](const Snapshot& s) {
        for (const auto& label : std::vector<std::string>{"stale-one.tmp", "stale-two.tmp", person.text("Temporary Files")}) {
            const auto box = s.boxBeside(label);
            if (!box || box->state != "0") return false;
        }
        return true;
    });
    road.step("rescanned");
    // A category the scan found nothing for says so over its list.
    road.click(person.text("Crash Reports"), person.shown("Crash Reports"));
    // Nothing that furnish() writes is a crash report, which makes this category the empty one.
    road.waitFor("why the list is empty", [&](const Snapshot& s) {
        return bool(s.find(person.shown("Nothing of this kind was found.")));
    });
    road.step("empty-category");
}

void trashBins(Person& person, const World& world) {
    Road& road = person.road();
    // The junk walk ends on a result page, so the way to the next feature starts from the main
    // window again.
    person.home();
    person.scanAndView("Trash Bins");
    // Turning the category off first makes the two ticks below the whole selection: of three
    // trashed items two go, and old-notes.txt shows that the rest is spared.
    person.tickBeside(person.text("Trash"), "0");
    road.step("trash-unticked");
    person.tickBeside("old-letter.txt", "1");
    person.tickBeside("old-photo.png", "1");
    road.step("trash-items-ticked");
    person.cleanAndConfirm();
    road.step("trash-cleaned");
    const std::string trash = world.home() + "/.local/share/Trash/";
    for (const char* gone : {"old-letter.txt", "old-photo.png"}) {
        EXPECT_FALSE(fs::exists(trash + "files/" + gone)) << gone;
        EXPECT_FALSE(fs::exists(trash + "info/" + gone + ".trashinfo")) << gone;
    }
    // The spared item must keep both halves, the file and its record.
    EXPECT_TRUE(fs::exists(trash + "files/old-notes.txt"));
    EXPECT_TRUE(fs::exists(trash + "info/old-notes.txt.trashinfo"));
}

// From the main window to the hider's passcode sheet, a new passcode typed twice and confirmed.
void confirmANewPasscode(Person& person) {
    Road& road = person.road();
    person.toolKit();
    road.click("Hide", [&](const Control& c) {
        return c.text == person.text("Hide") && c.kind.find("Btn") != std::string::npos;
    });
    // Progress is read from the number of windows: more than one means the hider has joined the
    // main window, more than two that the passcode sheet is up as well.
    road.waitFor("the hider", [&](const Snapshot& s) { return s.windows.size() > 1; });
    road.step("hider");
    road.click("Hide", [&](const Control& c) { return c.kind == "sweepora::BtnView" && c.text == person.text("Hide"); });
    road.waitFor("the passcode sheet", [&](const Snapshot& s) { return s.windows.size() > 2; });
    road.step("passcode-sheet");
    // If no snapshot can be had, an empty one stands in, and the count of fields below fails with
    // a message.
    const Snapshot sheet = road.probe().snapshot().value_or(Snapshot{});
    const auto fields = sheet.emptyKeyWindowFields();
    ASSERT_EQ(fields.size(), 2u) << sheet.describeKeyWindow();
    // The fields come from one snapshot taken while both were empty, so filling the first does not
    // alter the list. Typing names no target, so each field is clicked first.
    for (const auto& field : fields) {
        road.click(field);
        road.type("road-pass-42");
    }
    road.step("passcode-typed");
    road.click("Confirm",
               [&](const Control& c) { return c.kind == "sweepora::BtnView" && c.text == person.text("Confirm"); });
}

// Hides a file and shows it again, expecting the same path, contents, mode and owner, then drags
// in a second file. The passcode comes first because the hidden items page opens only after it.
void vault(Person& person, const World& world) {
    Road& road = person.road();
    person.home();
    confirmANewPasscode(person);
    // Exactly two windows again: the sheet has closed, leaving the main window and the hider.
    road.waitFor("the hidden items page", [&](const Snapshot& s) { return s.windows.size() == 2; });
    road.step("hidden-items");
    const std::string secret = world.home() + "/Documents/secret-plan.txt";
    road.click("the drop area", [](const Control& c) { return c.kind == "sweepora::DestinationView"; });
    person.chooseInOpenPanel(secret);
    road.waitFor("the chosen file", [&](const Snapshot& s) { return bool(s.find(Road::text("secret-plan.txt"))); });
    road.step("file-chosen");
    road.click("Hide", [&](const Control& c) { return c.kind == "sweepora::BtnView" && c.text == person.text("Hide"); });
    // The row's title lacks the extension: secret-plan.txt is listed as "secret-plan".
    const auto hiddenRow = [](const Control& c) {
        return c.kind == "sweepora::HideDetailTitleTextField" && c.text == "secret-plan";
    };
    // Both must hold, the file gone from its folder and its row listed, before the row is used.
    road.waitFor("the hidden file", [&](const Snapshot& s) { return !fs::exists(secret) && s.find(hiddenRow); });
    road.step("file-hidden");
    EXPECT_FALSE(fs::exists(secret));
    // The row's switch, right of its title, shows the file again.
    const Snapshot hidden = road.probe().snapshot().value_or(Snapshot{});
    const auto title = hidden.find(hiddenRow);
    ASSERT_TRUE(title);
    // The switch is tied to its row by position: it starts right of the title's end and overlaps
    // it in height. For a title at x 100, y 200, 80 wide and 20 high, a switch at x 300, y 195, 30
    // high matches; one at y 220 belongs to a lower row.
    const auto toggle = hidden.find([&](const Control& c) {
        return c.kind == "sweepora::CheckBtn" && c.x > title->x + title->width && c.y < title->y + title->height &&
               c.y + c.height > title->y;
    });
    ASSERT_TRUE(toggle) << hidden.describeKeyWindow();
    // "1" stands for hidden here, so the click below turns the hiding off.
    EXPECT_EQ(toggle->state, "1");
    road.click(*toggle);
    road.waitFor("the file shown again", [&](const Snapshot&) { return fs::exists(secret); });
    road.step("file-shown");
    EXPECT_EQ(contentsOf(secret), "the plan, in plain words\n");
    struct stat status {};
    ASSERT_EQ(::stat(secret.c_str(), &status), 0);
    // The mask drops the file type bits from st_mode and keeps the permissions, which must be the
    // 0640 given in furnish().
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(status.st_uid, world.user());

    // A file dragged in from a file manager is chosen as one named in the open panel is.
    roadtest::dragFileIn(road, world.home() + "/Documents/diary.txt", "hider");
    road.waitFor("the dragged diary", [](const Snapshot& s) { return bool(s.find(Road::text("diary.txt"))); });
    road.step("diary-chosen");
}

// A person's road through the standard-skin bundle on a real display, once in each look and
// language, on a window manager that decorates windows and on a bare server.
TEST(DisplayRoad, APersonCleansAndHidesOnTheDisplayInEachLookAndLanguage) {
    roadtest::walkEachPass("junk", furnish, [](Person& person, World& world) {
        // The order matters: pages() leaves the Clean page that systemJunk() needs, while the two
        // after it return to the main window themselves.
        pages(person);
        systemJunk(person, world);
        trashBins(person, world);
        vault(person, world);
    });
}

// A vault that cannot be locked (the folder above it not the user's to write, so no lock file can be
// made there) is said at the first passcode, in the window's language, and nothing is made.
TEST(DisplayRoad, APersonIsToldWhyTheVaultCannotBeLockedInEachLookAndLanguage) {
    roadtest::walkEachPass(
        "vault-unlockable",
        [](World& world) {
            // Writing a file creates the folder and yields its path. Only then is the folder set
            // to 0555, which still lets it be listed but takes no new entries.
            const auto support = fs::path(world.write(".local/share/kept.txt", "")).parent_path();
            fs::permissions(support, fs::perms(0555));
        },
        [](Person& person, World& world) {
            confirmANewPasscode(person);
            person.toldWhy(person.shown("Fail"),
                           "The vault's lock file beside the vault folder cannot be made or opened (the folder above "
                           "the vault is not yours to write, or the disk is read-only), so the vault was not opened "
                           "and nothing was done.",
                           "lock-refused");
            std::string made;
            // The names are gathered into one string, so a failure prints what was made; kept.txt
            // does not match and is passed over.
            for (const auto& entry : fs::directory_iterator(world.home() + "/.local/share"))
                if (entry.path().filename().string().find("LumivexPro") != std::string::npos)
                    made += entry.path().filename().string() + " ";
            EXPECT_EQ(made, "") << "a vault folder or lock file was made";
        });
}

}  // namespace
