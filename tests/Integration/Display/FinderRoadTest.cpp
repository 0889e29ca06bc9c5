#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Integration/Display/DuplicateRoadSteps.h"
#include "tests/Integration/Display/RoadPictures.h"
#include "tests/Integration/Display/driver/Person.h"
#include "tests/Integration/Display/driver/XSession.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Control;
using roadtest::copyBox;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// Above the finder's default smallest size of 512 KiB.
std::string contents(char fill) { return std::string(600 * 1024, fill); }

const std::vector<std::string> reports{"Shared/report.bin", "Shared/Backup/report.bin", "Shared/Old/report copy.bin"};
const std::vector<std::string> photos{"Shared/Backup/photo.jpg", "Shared/Pictures/photo.jpg"};
// Copies of both, outside the folder the person chooses.
const std::vector<std::string> outside{"Documents/report.bin", "Documents/photo.jpg"};

// In the chosen folder a group of three copies, a group of two and a file with no copy; no two of
// its folders hold the same.
void furnishDuplicates(World& world) {
    for (const auto& name : reports) world.write(name, contents('r'));
    for (const auto& name : photos) world.write(name, contents('p'));
    world.write("Shared/Pictures/alone.bin", contents('u'));
    world.write(outside[0], contents('r'));
    world.write(outside[1], contents('p'));
}

int present(const World& world, const std::vector<std::string>& names) {
    int count = 0;
    for (const auto& name : names) count += fs::exists(world.home() + "/" + name);
    return count;
}

// What the screen's "Selection" line says.
std::string selection(const Person& person, const Snapshot& s) {
    const std::string prefix = person.text("Selection") + " ";
    const auto line = s.find([&](const Control& c) { return c.text.rfind(prefix, 0) == 0; });
    return line ? line->text : std::string();
}

bool isBox(const Control& c) { return c.kind == "sweepora::CheckBtn"; }

// The left Select All (the leftmost box beside a Select All label) and the first row's box below it.
std::optional<Control> leftSelectAll(Person& person, const Snapshot& s) {
    std::optional<Control> left;
    for (const auto& label : s.all(person.shown("Select All")))
        if (const auto box = s.boxBeside(label); box && (!left || box->x < left->x)) left = box;
    return left;
}

std::optional<Control> firstLeftRowBox(Person& person, const Snapshot& s) {
    const auto all = leftSelectAll(person, s);
    std::optional<Control> first;
    if (!all) return first;
    for (const auto& box : s.all(isBox))
        if (box.window == all->window && box.x < all->x + all->width && box.y > all->y + all->height &&
            (!first || box.y < first->y))
            first = box;
    return first;
}

// The boxes right of the category list, which ends with the left Select All's label.
std::vector<Control> rightPaneBoxes(Person& person, const Snapshot& s) {
    std::optional<Control> left;
    for (const auto& label : s.all(person.shown("Select All")))
        if (!left || label.x < left->x) left = label;
    if (!left) return {};
    return s.all([&](const Control& c) { return isBox(c) && c.window == left->window && c.x > left->x + left->width; });
}

// A search that matches no group leaves none current: the left Select All then ticks every group
// where `ticksAllUnseen` (a second click unticks them again), else it stays off and ticks nothing. A
// search that matches `word`'s group keeps it whole, so the box of its row ticks it (`member`, one of
// its files, with it): every box right of the category list shows `wanted`; then the search is
// cleared.
void tickGroupsDuringSearch(Person& person, bool ticksAllUnseen, const std::string& word, const std::string& member,
                            const std::string& wanted, const std::string& hidden) {
    Road& road = person.road();
    const std::string before = selection(person, road.waitFor("the selection line", [&](const Snapshot& s) {
        return !selection(person, s).empty();
    }));
    const std::string nothing = "no such name";
    person.search(nothing, person.text("Select All"), hidden);
    const Snapshot empty = road.waitFor("no group listed", [&](const Snapshot& s) { return !s.find(Road::text(member)); });
    const auto all = leftSelectAll(person, empty);
    ASSERT_TRUE(all) << empty.describeKeyWindow();
    road.click(*all);
    road.step("searched-nothing");
    if (ticksAllUnseen) {
        const Snapshot ticked = road.waitFor("every group ticked", [&](const Snapshot& s) {
            return selection(person, s) != before && leftSelectAll(person, s).value_or(Control{}).state != "0";
        });
        road.click(*leftSelectAll(person, ticked));
        road.waitFor("every group unticked again", [&](const Snapshot& s) {
            return selection(person, s) == before && leftSelectAll(person, s).value_or(Control{}).state == "0";
        });
    } else {
        const Snapshot after = road.probe().snapshot().value_or(Snapshot{});
        EXPECT_EQ(leftSelectAll(person, after).value_or(Control{}).state, "0") << after.describeKeyWindow();
        EXPECT_EQ(selection(person, after), before) << "the left Select All ticked what no search shows";
    }

    person.search(word, member, hidden);
    const auto rowBox = [&](const Snapshot& s) { return firstLeftRowBox(person, s); };
    const auto group = rowBox(road.waitFor("the group's row", [&](const Snapshot& s) { return bool(rowBox(s)); }));
    ASSERT_TRUE(group);
    road.click(*group);
    road.waitFor("the group's files " + wanted + " and the selection grown", [&](const Snapshot& s) {
        const auto boxes = rightPaneBoxes(person, s);
        return s.find(Road::text(member)) && boxes.size() >= 2 && selection(person, s) != before &&
               std::all_of(boxes.begin(), boxes.end(), [&](const Control& box) { return box.state == wanted; });
    }, std::chrono::seconds(5));
    road.step("searched-group-ticked");
    person.search("", hidden, nothing);
}

// From the Clean page: the duplicate finder scans the folder the person chooses, select-all ticks every copy but one of each group, and after the clean each group has
// exactly one copy left.
TEST(DisplayRoad, APersonKeepsOneCopyOfEachDuplicateInEachLookAndLanguage) {
    roadtest::walkEachPass("duplicates", furnishDuplicates, [](Person& person, World& world) {
        Road& road = person.road();
        road.click("the Clean page", person.shown("Clean"));
        person.open("Duplicate Finder");
        // The panel opens in the application's working folder, so the folder is given whole; what
        // the scan then finds (and leaves outside the folder) shows the choice.
        road.click("Select Scan Path", person.shown("Select Scan Path"));
        person.chooseInOpenPanel(world.home() + "/Shared");
        road.settle();
        person.scanOpenedAndView("Duplicate Finder");
        person.seeTheHeaderFoldAndComeBack();
        road.waitFor("the groups", [](const Snapshot& s) { return bool(s.find(Road::text("report.bin"))); });
        // Ticked, the group of two keeps one copy: its box shows a part ticked.
        tickGroupsDuringSearch(person, true, "photo", "photo.jpg", "-1", "report.bin");
        // One copy of each group stays unticked, so the box shows a part ticked.
        person.tickBeside(person.text("Select All"), "-1");
        road.step("all-ticked");
        const Snapshot asked = person.cleanAndConfirm();
        road.step("cleaned");
        std::string kept = person.text("Copies kept: %@. A clean never removes every copy of a group.");
        kept.replace(kept.find("%@"), 2, "2");
        EXPECT_TRUE(asked.find([&](const Control& c) {
            return c.kind == "qt::label" && c.text.find(kept) != std::string::npos;
        })) << asked.describeKeyWindow();
        EXPECT_EQ(present(world, reports), 1);
        EXPECT_EQ(present(world, photos), 1);
        EXPECT_EQ(present(world, {"Shared/Pictures/alone.bin"}), 1);
        EXPECT_EQ(present(world, outside), 2) << "only the chosen folder is scanned";
    });
}

// From the Clean page, the duplicate finder's result for the folder "Shared".
void viewDuplicatesInShared(Person& person, const World& world) {
    person.road().click("the Clean page", person.shown("Clean"));
    person.open("Duplicate Finder");
    person.road().click("Select Scan Path", person.shown("Select Scan Path"));
    person.chooseInOpenPanel(world.home() + "/Shared");
    person.scanOpenedAndView("Duplicate Finder");
}

// One group of three copies with the original the oldest, though its copies sort before it by name.
const std::vector<std::string> letters{"Shared/report.pdf", "Shared/Old/copy of report.pdf", "Shared/Mail/report (1).pdf"};

void furnishCopies(World& world) {
    const auto now = fs::file_time_type::clock::now();
    const std::vector<int> daysOld{30, 2, 5};
    for (std::size_t i = 0; i < letters.size(); ++i)
        fs::last_write_time(world.write(letters[i], contents('l')), now - std::chrono::hours(24 * daysOld[i]));
}

// The person opens a group by its triangle: every copy shows, and with all of them ticked the oldest
// stays unticked, a tick on it refused with why; they keep another copy instead, and after the clean
// only that one is on disk.
TEST(DisplayRoad, APersonOpensADuplicateGroupAndKeepsTheCopyTheyChooseInEachLookAndLanguage) {
    roadtest::walkEachPass("duplicate-group", furnishCopies, [](Person& person, World& world) {
        Road& road = person.road();
        viewDuplicatesInShared(person, world);
        road.click("the group's triangle", [](const Control& c) { return c.kind == "platform::DisclosureButton"; });
        const Snapshot opened = road.waitFor("every copy", [](const Snapshot& s) {
            return std::all_of(letters.begin(), letters.end(),
                               [&](const std::string& l) { return bool(copyBox(s, fs::path(l).filename())); });
        });
        road.step("group-opened");
        // Each copy's row ends where its group's does, inside the list.
        const auto group = opened.find([](const Control& c) { return c.kind == "platform::DisclosureButton"; });
        const auto list = group ? opened.listAround(*group) : std::nullopt;
        ASSERT_TRUE(list);
        EXPECT_LE(opened.rowContentRight(*group), list->x + list->width);
        for (const auto& letter : letters)
            EXPECT_EQ(opened.rowContentRight(opened.all(Road::text(fs::path(letter).filename())).back()),
                      opened.rowContentRight(*group))
                << letter;
        person.tickBeside(person.text("Select All"), "-1");
        const auto state = [](const std::string& name, const std::string& wanted) {
            return [name, wanted](const Snapshot& s) {
                const auto box = copyBox(s, name);
                return box && box->state == wanted;
            };
        };
        road.waitFor("the original kept", state("report.pdf", "0"), std::chrono::seconds(5));
        road.waitFor("a copy ticked", state("copy of report.pdf", "1"), std::chrono::seconds(5));
        road.step("oldest-kept");
        // Another copy stays instead: unticked first, then the original ticked.
        const auto tick = [&](const std::string& name, const std::string& wanted) {
            const auto box = copyBox(road.waitFor("the row of " + name, [&](const Snapshot& s) { return bool(copyBox(s, name)); }), name);
            ASSERT_TRUE(box);
            road.click(*box);
            road.waitFor(name + " " + wanted, state(name, wanted), std::chrono::seconds(5));
        };
        // Ticked while both copies are, the original would leave its group no copy: it stays off, and
        // the page says why.
        const auto original =
            copyBox(road.waitFor("the original's row", [&](const Snapshot& s) { return bool(copyBox(s, "report.pdf")); }),
                    "report.pdf");
        ASSERT_TRUE(original);
        road.click(*original);
        const auto title = person.shown("One Copy Stays");
        const std::string why = person.text(
            "This copy stays unticked: every other copy of its group goes with what is ticked, a folder that holds one "
            "too, "
            "and a clean never removes every copy of a group.");
        road.waitFor("told why the copy stays", [&](const Snapshot& s) {
            return s.find(title) && s.find([&](const Control& c) { return c.text.find(why) != std::string::npos; });
        });
        road.step("copy-kept-said");
        person.pressAlertButton([&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("OK"); });
        road.waitFor("the alert gone", [&](const Snapshot& s) { return !s.find(title); });
        road.waitFor("the original still kept", state("report.pdf", "0"), std::chrono::seconds(5));
        tick("report (1).pdf", "0");
        tick("report.pdf", "1");
        road.step("chosen-kept");
        person.cleanAndConfirm();
        road.step("cleaned");
        EXPECT_TRUE(fs::exists(world.home() + "/" + letters[2])) << "the chosen copy stays";
        EXPECT_EQ(present(world, {letters[0], letters[1]}), 0);
    });
}

// A folder ticked where it holds the last copy of another group: what the boxes show and say.
TEST(DisplayRoad, APersonTicksAFolderOverTheLastCopyOfAnotherGroupAndIsToldInEachLookAndLanguage) {
    roadtest::walkEachPass("duplicate-folder", roadtest::furnishFolderCopies, [](Person& person, World& world) {
        viewDuplicatesInShared(person, world);
        roadtest::tickAFolderOverAnotherGroupsLastCopy(person, world);
    });
}

// A film of 6 MB, a disk image over 100 MB (sparse) and a small note the finder passes over.
void furnishLargeFiles(World& world) {
    world.write("films/holiday.mkv", std::string(6 * 1024 * 1024, 'f'));
    fs::resize_file(world.write("disks/backup.iso", ""), 101 * 1024 * 1024);
    world.write("notes/todo.txt", "milk\n");
}

// From the Clean page: the large and old files finder scans the home, the person ticks the film in
// its band and cleans it, and only the film leaves the disk.
TEST(DisplayRoad, APersonCleansALargeFileInEachLookAndLanguage) {
    roadtest::walkEachPass("large-files", furnishLargeFiles, [](Person& person, World& world) {
        Road& road = person.road();
        road.click("the Clean page", person.shown("Clean"));
        person.scanAndView("Large & Old Files");
        person.seeTheHeaderFoldAndComeBack();
        road.click("the 5 MB to 100 MB band", person.shown("5 MB to 100 MB"));
        person.tickBeside("holiday.mkv", "1");
        road.step("film-ticked");
        person.cleanAndConfirm();
        road.step("cleaned");
        EXPECT_FALSE(fs::exists(world.home() + "/films/holiday.mkv"));
        EXPECT_EQ(present(world, {"disks/backup.iso", "notes/todo.txt"}), 2);
    });
}

// Two groups of similar pictures in the home: each an original and a smaller copy.
void furnishPictures(World& world) {
    roadtest::picture(world, "Pictures/beach.png", 1, 320);
    roadtest::picture(world, "Pictures/beach small.png", 1, 160);
    roadtest::picture(world, "Pictures/forest.png", 2, 320);
    roadtest::picture(world, "Pictures/forest small.png", 2, 200);
}

// The grid and list buttons of the pictures' heading, left to right.
std::vector<Control> styleButtons(const Snapshot& s) {
    auto buttons = s.all([](const Control& c) {
        return c.kind == "sweepora::BtnView" && c.text.empty() && c.width == 22 && c.height == 22;
    });
    std::sort(buttons.begin(), buttons.end(), [](const Control& a, const Control& b) { return a.x < b.x; });
    return buttons;
}

// The list style: every row's buttons end short of the list's right edge, where its scroll bar
// shows. A row's eye previews its picture in a panel over the middle of the window. Then back to the
// grid.
void seeTheListStyleAndAPreview(Person& person) {
    Road& road = person.road();
    const Snapshot grid = road.waitFor("the style buttons", [](const Snapshot& s) { return styleButtons(s).size() >= 2; });
    road.click(styleButtons(grid).back());
    const auto isEye = [](const Control& c) { return c.kind == "sweepora::DetailWatchBtnView"; };
    const Snapshot rows = road.waitFor("the list's rows", [&](const Snapshot& s) { return s.all(isEye).size() >= 2; });
    for (const auto& reveal : rows.all([](const Control& c) { return c.kind == "sweepora::DetailOpenFileBtnView"; })) {
        const auto list = rows.listAround(reveal);
        ASSERT_TRUE(list);
        EXPECT_LE(reveal.x + reveal.width + 15, list->x + list->width) << "a reveal button under the scroll bar";
    }
    road.step("list-style");
    const Control eye = *rows.find(isEye);
    const roadtest::ShownWindow* window = rows.window(eye.window);
    ASSERT_NE(window, nullptr);
    road.click(eye);
    std::optional<QRect> panel;
    road.waitFor("the preview", [&](const Snapshot&) {
        for (const char* name : {"beach.png", "beach small.png", "forest.png", "forest small.png"})
            if ((panel = road.session().shownWindowTitled(name))) return true;
        return false;
    });
    ASSERT_TRUE(panel);
    const auto [x, y] = road.session().origin(eye.xWindow);
    const QRect over(x + window->contentX, y + window->contentY, window->contentWidth, window->contentHeight);
    EXPECT_TRUE(over.contains(panel->center())) << "the preview is away from the window";
    EXPECT_LE((panel->center() - over.center()).manhattanLength(), 60) << "the preview is not over the window's middle";
    road.shootScreen("preview");
    road.key("Escape");
    road.waitFor("the preview closed", [&](const Snapshot&) {
        for (const char* name : {"beach.png", "beach small.png", "forest.png", "forest small.png"})
            if (road.session().shownWindowTitled(name)) return false;
        return true;
    });
    road.click(styleButtons(road.waitFor("the style buttons", [](const Snapshot& s) { return styleButtons(s).size() >= 2; })).front());
}

// From the Clean page: similar pictures are scanned in the home; on their result screen the
// window's header folds away, the groups in its place and the search field shown; Back on the scan
// page, the header is there again, and it folds once more when the person views the result again.
TEST(DisplayRoad, APersonSeesTheHeaderFoldOverSimilarPicturesInEachLookAndLanguage) {
    roadtest::walkEachPass("similar", furnishPictures, [](Person& person, World&) {
        Road& road = person.road();
        road.click("the Clean page", person.shown("Clean"));
        person.scanAndView("Similar Photo");
        person.seeTheHeaderFold();
        road.waitFor("the first group's pictures", [](const Snapshot& s) {
            return s.find(Road::text("beach.png")) || s.find(Road::text("forest.png"));
        });
        seeTheListStyleAndAPreview(person);
        // Ticked, the group's pictures are all ticked: its box is on.
        tickGroupsDuringSearch(person, false, "forest", "forest.png", "1", "beach.png");
        person.backToTheHeader();
        road.click("View", person.shown("View"));
        person.seeTheHeaderFold();
    });
}

}  // namespace
