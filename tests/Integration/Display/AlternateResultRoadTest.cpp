#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>

#include "tests/Integration/Display/DuplicateRoadSteps.h"
#include "tests/Integration/Display/RoadPictures.h"
#include "tests/Integration/Display/driver/Person.h"
#include "tests/Integration/Display/driver/Pixels.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Control;
using roadtest::Person;
using roadtest::picture;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// Enough caches for a list longer than its pane.
const std::vector<std::string> caches = [] {
    std::vector<std::string> names{".cache/road-alpha/data.bin", ".cache/road-beta/data.bin"};
    for (int i = 10; i < 40; ++i) names.push_back(".cache/road-long-" + std::to_string(i) + "/data.bin");
    return names;
}();
const std::vector<std::string> reports{"Shared/report.bin", "Shared/Backup/report.bin", "Shared/Old/report copy.bin"};
const std::vector<std::string> photos{"Shared/Backup/photo.jpg", "Shared/Pictures/photo.jpg"};
const std::vector<std::string> beach{"Pictures/beach.png", "Pictures/beach small.png"};
const std::vector<std::string> forest{"Pictures/forest.png", "Pictures/forest small.png"};

// Caches, duplicate groups of three and two copies, a film in the 5 to 100 MB band (and, unchanged
// for 40 days, in an age band) beside a disk image over 100 MB, and two groups of similar pictures.
void furnish(World& world) {
    for (const auto& name : caches) world.write(name, std::string(4000, 'c'));
    for (const auto& name : reports) world.write(name, std::string(600 * 1024, 'r'));
    for (const auto& name : photos) world.write(name, std::string(600 * 1024, 'p'));
    fs::last_write_time(world.write("films/holiday.mkv", std::string(6 * 1024 * 1024, 'f')),
                        fs::file_time_type::clock::now() - std::chrono::hours(24 * 40));
    fs::resize_file(world.write("disks/backup.iso", ""), 101 * 1024 * 1024);
    picture(world, beach[0], 1, 320);
    picture(world, beach[1], 1, 160);
    picture(world, forest[0], 2, 320);
    picture(world, forest[1], 2, 200);
}

int present(const World& world, const std::vector<std::string>& names) {
    int count = 0;
    for (const auto& name : names) count += fs::exists(world.home() + "/" + name);
    return count;
}

Road::Matcher viewButton(const Person& person) {
    return [&person](const Control& c) {
        return c.kind == "sweepora::WatchBtnView" && c.text.rfind(person.text("View") + "(", 0) == 0;
    };
}

// From the clean page: the feature's scan screen.
void openScanScreen(Person& person, const std::string& feature) {
    person.road().click(feature, [&](const Control& c) {
        return c.kind.find("Btn") != std::string::npos && c.kind != "sweepora::CheckBtn" && c.text == person.text(feature);
    });
}

// On the scan screen: its scan and the result screen. Answers the View button's title with what
// was found; with a `figure`, waits until the title holds it.
std::string scanOpenedAndView(Person& person, const std::string& feature, const std::string& figure = "") {
    Road& road = person.road();
    road.click("Scan", person.shown("Scan"));
    const Control view = person.viewOnceScanned(figure);
    road.click(view);
    road.waitFor("the result", [&](const Snapshot& s) {
        return bool(
            s.find([&](const Control& c) { return c.kind == "platform::Button" && c.text == person.text("Clean"); }));
    });
    road.step(feature + "-result");
    return view.text;
}

std::string scanAndView(Person& person, const std::string& feature, const std::string& figure = "") {
    openScanScreen(person, feature);
    return scanOpenedAndView(person, feature, figure);
}

// The person chooses the folder the scan walks with the folder button (the panel opens in the
// application's working folder: the folder is given whole); the subtitle keeps the feature's
// description, and what the scan then finds shows the choice.
void chooseScanFolder(Person& person, const std::string& folder) {
    Road& road = person.road();
    road.click("Select Scan Path", person.shown("Select Scan Path"));
    person.chooseInOpenPanel(folder);
    road.settle();
    road.step("scan-folder-chosen");
}

// A category title takes the room its short size leaves on the line: it stays on one line, in
// Japanese too, rather than wrapping or being cut.
void titleOnOneLine(Person& person, const std::string& english) {
    Road& road = person.road();
    road.settle();
    const Snapshot shot = *road.probe().snapshot();
    std::optional<Control> title;
    for (const auto& c : shot.all(person.shown(english)))
        if (c.kind == "platform::TextField" && (!title || c.x < title->x)) title = c;
    ASSERT_TRUE(title) << shot.describeKeyWindow();
    EXPECT_EQ(roadtest::Pixels::textLines(road.pixelsOf(*title)), 1) << english << " in " << person.pass().language;
}

// Back from the result screen to its scan screen, laid out again: View still shows what was found,
// each file once.
void backToScanScreen(Person& person, const std::string& found, const std::string& step) {
    Road& road = person.road();
    road.click("Back", [&](const Control& c) { return c.kind == "platform::Button" && c.text == person.text("Back"); });
    const Control view = road.waitForControl("View again", viewButton(person));
    road.step(step);
    EXPECT_EQ(view.text, found);
    road.click(view);
    road.waitFor("the result again", [&](const Snapshot& s) {
        return bool(
            s.find([&](const Control& c) { return c.kind == "platform::Button" && c.text == person.text("Clean"); }));
    });
}

// Back from the result screen to its scan screen, and from there to the clean page.
void backToCleanPage(Person& person) {
    Road& road = person.road();
    road.click("Back", [&](const Control& c) { return c.kind == "platform::Button" && c.text == person.text("Back"); });
    road.click("the scan screen's Back", [](const Control& c) { return c.kind == "sweepora::NewBackBtnView"; });
    road.waitFor("the clean page", [&](const Snapshot& s) { return bool(s.find(person.shown("Duplicate Finder"))); });
}

// The result's list: the largest clip view of the key window.
Control listIn(const Snapshot& shot) {
    std::optional<Control> list;
    for (const auto& c : shot.controls)
        if (c.kind == "platform::ClipView" && shot.window(c.window)->isKey &&
            (!list || c.width * c.height > list->width * list->height))
            list = c;
    if (!list) throw std::runtime_error("no list");
    return *list;
}

// The wheel over a long list: a notch moves it three rows, and the page's header above it (back,
// title, search, Select All) keeps every pixel however far it goes.
void scrollTheList(Person& person) {
    Road& road = person.road();
    road.settle();
    const Snapshot before = *road.probe().snapshot();
    const Control list = listIn(before);
    const auto& window = *before.window(list.window);
    const auto [originX, originY] = road.session().origin(window.xWindow);
    const QRect header(originX + window.contentX, originY + window.contentY, window.contentWidth, int(list.y));
    const QImage headerBefore = road.session().grab().copy(header);
    // A row well inside the list, and where it is.
    std::vector<Control> rows;
    for (const auto& c : before.controls)
        if (c.kind.find("TitleTextField") != std::string::npos && c.y >= list.y && c.y + c.height <= list.y + list.height)
            rows.push_back(c);
    ASSERT_GE(rows.size(), 5u) << before.describeKeyWindow();
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    const Control row = rows[4];
    const double rowHeight = rows[1].y - rows[0].y;
    const auto [x, y] = road.screenCentre(list);
    road.session().scroll(x, y, 1);
    const Snapshot moved = road.waitFor("the list a notch down", [&](const Snapshot& s) {
        return bool(s.find([&](const Control& c) { return c.text == row.text && c.kind == row.kind && c.y < row.y; }));
    });
    const auto shown = moved.find([&](const Control& c) { return c.text == row.text && c.kind == row.kind; });
    EXPECT_NEAR(row.y - shown->y, 3 * rowHeight, 1) << "a notch moves three rows";
    road.step("list-scrolled");
    EXPECT_EQ(road.session().grab().copy(header), headerBefore) << "the rows were painted over the header";
    road.session().scroll(x, y, 8);
    road.step("list-scrolled-further");
    EXPECT_EQ(road.session().grab().copy(header), headerBefore) << "the header changed after more steps";
    road.session().scroll(x, y, -9);
    road.settle();
}

// The box beside `label` on, unless it already is.
void ticked(Person& person, const std::string& label) {
    const Snapshot now =
        person.road().waitFor("a box beside " + label, [&](const Snapshot& s) { return bool(s.boxBeside(label)); });
    if (now.boxBeside(label)->state != "1") person.tickBeside(label, "1");
}

// Through the alternate skin's single window: the junk, duplicate, large-and-old and similar result
// screens each clean what the person ticked, and the disk shows it; every duplicate group keeps a
// copy.
TEST(DisplayRoad, APersonCleansEachResultOfTheSingleWindowInEachLookAndLanguage) {
    roadtest::walkEachPass(
        "alternate-results", furnish,
        [](Person& person, World& world) {
            Road& road = person.road();
            road.click("the Clean page", person.shown("Clean"));
            road.waitFor("the clean page", [&](const Snapshot& s) { return bool(s.find(person.shown("System Junk"))); });
            road.step("clean-page");

            scanAndView(person, "System Junk");
            titleOnOneLine(person, "Cache Files");
            road.click("Cache Files", person.shown("Cache Files"));
            // A search narrows the category to one cache; the Select All boxes and the category's box
            // are off meanwhile, and a click on the category's box ticks nothing.
            ticked(person, person.text("Cache Files"));
            person.tickBeside(person.text("Cache Files"), "0");
            road.click("the search field", [](const Control& c) { return c.kind == "platform::SearchField"; });
            road.type("alpha");
            road.key("Return");
            road.waitFor("one cache left", [](const Snapshot& s) {
                return s.find(Road::text("road-alpha")) && !s.find(Road::text("road-beta"));
            });
            person.selectAllDuringSearch(true);
            person.tickBeside("road-alpha", "1");
            const Control box =
                road.waitFor("the category's box", [&](const Snapshot& s) { return bool(s.boxBeside(person.text("Cache Files"))); })
                    .boxBeside(person.text("Cache Files"))
                    .value();
            road.click(box);
            road.step("junk-searched-category-clicked");
            EXPECT_EQ(road.probe().snapshot().value_or(Snapshot{}).boxBeside(person.text("Cache Files")).value_or(Control{}).state,
                      "-1");
            person.cleanAndConfirm();
            road.step("junk-searched-cleaned");
            EXPECT_FALSE(fs::exists(world.home() + "/" + caches[0]));
            EXPECT_TRUE(fs::exists(world.home() + "/" + caches[1]));
            // The search word stays for the rescan's list too, until the next search.
            road.click("Back", [&](const Control& c) { return c.kind == "platform::Button" && c.text == person.text("Back"); });
            road.click("Rescan", person.shown("Rescan"));
            road.click(person.viewOnceScanned());
            const Snapshot rescanned = road.waitFor("the search field with its word", [](const Snapshot& s) {
                const auto search = s.find([](const Control& c) { return c.kind == "platform::SearchField"; });
                return search && search->text == "alpha";
            });
            EXPECT_FALSE(rescanned.find(Road::text("road-beta"))) << "the rescan's list ignores the search word";
            person.search("", "road-beta", "no such cache");
            road.step("junk-rescanned");
            // A category left partly ticked: the rescan ticks none of its caches, and its box says so.
            person.tickBeside("road-beta", "1");
            road.waitFor("the category partly ticked", [&](const Snapshot& s) {
                const auto box = s.boxBeside(person.text("Cache Files"));
                return box && box->state == "-1";
            });
            road.click("Back", [&](const Control& c) { return c.kind == "platform::Button" && c.text == person.text("Back"); });
            road.click("Rescan", person.shown("Rescan"));
            road.click(person.viewOnceScanned());
            road.waitFor("every cache, none ticked", [&](const Snapshot& s) {
                for (const auto& label : std::vector<std::string>{"road-beta", "road-long-10", person.text("Cache Files")}) {
                    const auto box = s.boxBeside(label);
                    if (!box || box->state != "0") return false;
                }
                return true;
            });
            road.step("junk-rescanned-none-ticked");
            scrollTheList(person);
            ticked(person, person.text("Cache Files"));
            road.step("junk-ticked");
            person.cleanAndConfirm();
            road.step("junk-cleaned");
            EXPECT_EQ(present(world, caches), 0);
            backToCleanPage(person);

            openScanScreen(person, "Duplicate Finder");
            chooseScanFolder(person, world.home() + "/Shared");
            const std::string duplicatesFound = scanOpenedAndView(person, "Duplicate Finder", "(3.1 ");
            EXPECT_NE(duplicatesFound.find("(3.1 "), std::string::npos) << duplicatesFound;  // each group once
            backToScanScreen(person, duplicatesFound, "duplicates-view-again");
            // A group opened: its copies' rows end where its own does, the last column the pane's
            // margin from the list's edge, as on every row.
            person.openRow("photo.jpg", "photo.jpg");
            const Snapshot group = road.waitFor("the group and its two copies", [](const Snapshot& s) {
                return s.all(Road::text("photo.jpg")).size() == 3;
            });
            const auto copies = group.all(Road::text("photo.jpg"));
            const auto list = group.listAround(copies[0]);
            ASSERT_TRUE(list);
            for (const auto& row : copies) {
                EXPECT_EQ(group.rowContentRight(row), group.rowContentRight(copies[0])) << row.y;
                EXPECT_EQ(list->x + list->width - group.lastColumnRight(row), 16) << row.y;
            }
            road.step("duplicates-group-opened");
            // One copy of each group stays unticked, so the box shows a part ticked.
            person.tickBeside(person.text("Select All"), "-1");
            road.step("duplicates-ticked");
            person.cleanAndConfirm();
            road.step("duplicates-cleaned");
            EXPECT_EQ(present(world, reports), 1);
            EXPECT_EQ(present(world, photos), 1);
            backToCleanPage(person);

            // The film in a size and an age band counts once: 6 MiB and 101 MiB.
            const std::string largeFound = scanAndView(person, "Large & Old Files", "(112.2 ");
            EXPECT_NE(largeFound.find("(112.2 "), std::string::npos) << largeFound;
            backToScanScreen(person, largeFound, "large-view-again");
            road.click("the 5 MB to 100 MB band", person.shown("5 MB to 100 MB"));
            const Snapshot band = road.waitFor("the film", [](const Snapshot& s) { return bool(s.find(Road::text("holiday.mkv"))); });
            const auto film = band.find(Road::text("holiday.mkv"));
            const auto films = band.listAround(*film);
            ASSERT_TRUE(films);
            EXPECT_EQ(films->x + films->width - band.lastColumnRight(*film), 16);
            person.tickBeside("holiday.mkv", "1");
            road.step("film-ticked");
            person.cleanAndConfirm();
            road.step("film-cleaned");
            EXPECT_FALSE(fs::exists(world.home() + "/films/holiday.mkv"));
            EXPECT_TRUE(fs::exists(world.home() + "/disks/backup.iso"));
            backToCleanPage(person);

            scanAndView(person, "Similar Photo");
            const Snapshot groups = road.waitFor(
                "the groups", [](const Snapshot& s) { return bool(s.boxBeside("beach small") || s.boxBeside("beach")); });
            person.tickBeside(groups.boxBeside("beach small") ? "beach small" : "beach", "1");
            road.step("pictures-ticked");
            person.cleanAndConfirm();
            road.step("pictures-cleaned");
            EXPECT_EQ(present(world, beach), 0);
            EXPECT_EQ(present(world, forest), 2);
        },
        roadtest::Bundle::sweepora);
}

// The single window's duplicate finder over a folder ticked where it holds the last copy of another
// group, as on the main window.
TEST(DisplayRoad, APersonTicksAFolderOverTheLastCopyOfAnotherGroupInTheSingleWindowInEachLookAndLanguage) {
    roadtest::walkEachPass(
        "alternate-duplicate-folder", roadtest::furnishFolderCopies,
        [](Person& person, World& world) {
            person.road().click("the Clean page", person.shown("Clean"));
            openScanScreen(person, "Duplicate Finder");
            chooseScanFolder(person, world.home() + "/Shared");
            scanOpenedAndView(person, "Duplicate Finder");
            roadtest::tickAFolderOverAnotherGroupsLastCopy(person, world);
        },
        roadtest::Bundle::sweepora);
}

}  // namespace
