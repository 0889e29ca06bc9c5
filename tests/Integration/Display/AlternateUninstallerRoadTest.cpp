#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"
#include "tests/Integration/Display/UninstallerRoadSteps.h"
#include "tests/Integration/Display/driver/Person.h"

namespace {

namespace fs = std::filesystem;
using privacytest::count;
using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

constexpr const char* chromium = ".config/chromium/Default";

// An application with its leftovers beside one that stays (with its own icon), and a Chromium profile of fixture traces.
void furnish(World& world) {
    world.write("Applications/Notes-2.1.0-x86_64.AppImage", std::string(3000, 'a'));
    world.write(".config/Notes/settings.json", std::string(500, 's'));
    world.write(".config/Notes/window.json", std::string(300, 'w'));
    world.write(".cache/notes/blob", std::string(700, 'c'));
    world.write("Downloads/Viewer.AppImage", std::string(1000, 'v'));
    // Its desktop entry beside it names its icon, shown in its row.
    world.write("Downloads/Viewer.desktop", "[Desktop Entry]\nType=Application\nName=Viewer\nIcon=viewer\n");
    world.write(
        "Downloads/viewer.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><circle cx=\"32\" cy=\"32\" r=\"28\" "
        "fill=\"#e0603a\"/><circle cx=\"32\" cy=\"32\" r=\"12\" fill=\"#ffffff\"/></svg>\n");
    world.write(".config/notesapp/keep.conf", "unrelated");
    const std::string downloaded = world.write("Downloads/report.pdf", "pdf");
    fs::create_directories(world.home() + "/" + chromium);
    privacytest::fillChromium(world.home() + "/" + chromium, downloaded);
}

// From the toolkit page: the feature's scan page, its scan, and its result screen.
void scanAndView(Person& person, const std::string& feature) {
    Road& road = person.road();
    road.click(feature,
               [&](const Control& c) { return c.kind == "sweepora::MainBtnView" && c.text == person.text(feature); });
    road.click("Scan", person.shown("Scan"));
    road.waitForControl("the scan's end", person.shown("Rescan"), std::chrono::seconds(60));
    road.step(feature + "-scanned");
    road.click("View", [&](const Control& c) {
        return c.kind == "sweepora::WatchBtnView" && c.text.rfind(person.text("View") + "(", 0) == 0;
    });
    road.waitFor("the result", [&](const Snapshot& s) {
        return bool(
            s.find([&](const Control& c) { return c.kind == "platform::Button" && c.text == person.text("Clean"); }));
    });
    road.step(feature + "-result");
}

// Back from the result screen to the scan page, and from there to the toolkit page.
void backToToolkit(Person& person) {
    Road& road = person.road();
    road.click("Back", [&](const Control& c) { return c.kind == "platform::Button" && c.text == person.text("Back"); });
    road.waitForControl("the scan page", person.shown("Rescan"));
    road.click("the scan page's Back", [](const Control& c) { return c.kind == "sweepora::NewBackBtnView"; });
    road.waitForControl("the toolkit page", [&](const Control& c) {
        return c.kind == "sweepora::MainBtnView" && c.text == person.text("Privacy");
    });
}

// Through the alternate skin's single window: the uninstaller opens a leftover folder, whose files'
// rows end where the folder's does with their dates the pane's margin from the list's edge, and
// removes one file of it alone, then the ticked application with its leftovers; the privacy cleaner
// removes the ticked cookies from the real profile, nothing else, then the visit history with the
// pages only it kept (a page whose search term stays listed stays with it).
TEST(DisplayRoad, APersonUninstallsAndCleansTracesInTheSingleWindowInEachLookAndLanguage) {
    roadtest::walkEachPass(
        "alternate-uninstaller", furnish,
        [](Person& person, World& world) {
            Road& road = person.road();
            const std::string home = world.home() + "/";
            road.click("the ToolKit module", person.shown("ToolKit"));

            scanAndView(person, "Uninstaller");
            const Snapshot opened = person.openRow("Notes", "window.json");
            road.step("leftover-opened");
            const auto inside = opened.find(Road::text("window.json"));
            const auto folder = opened.find(
                [](const Control& c) { return c.text == "Notes" && c.kind.find("TitleTextField") != std::string::npos; });
            const auto list = opened.listAround(*inside);
            ASSERT_TRUE(folder && list) << opened.describeKeyWindow();
            EXPECT_EQ(opened.rowContentRight(*inside), opened.rowContentRight(*folder));
            for (const auto& row : {*inside, *folder})
                EXPECT_EQ(list->x + list->width - opened.lastColumnRight(row), 16) << row.text;
            roadtest::cleanOneFileOfTheOpenedLeftover(person, road, home);
            person.tickBeside("Notes-2.1.0-x86_64.AppImage", "1");
            road.step("application-ticked");
            person.cleanAndConfirm();
            road.step("uninstalled");
            for (const char* gone : {"Applications/Notes-2.1.0-x86_64.AppImage", ".config/Notes", ".cache/notes"})
                EXPECT_FALSE(fs::exists(home + gone)) << gone;
            for (const char* kept : {"Downloads/Viewer.AppImage", ".config/notesapp/keep.conf"})
                EXPECT_TRUE(fs::exists(home + kept)) << kept;
            backToToolkit(person);

            const std::string profile = home + chromium;
            const int64_t visits = count(profile + "/History", "visits");
            scanAndView(person, "Privacy");
            person.tickBeside(person.text("Cookies"), "1");
            road.step("cookies-ticked");
            person.cleanAndConfirm();
            road.step("cookies-cleaned");
            EXPECT_EQ(count(profile + "/Cookies", "cookies"), 0);
            EXPECT_EQ(count(profile + "/History", "visits"), visits);
            EXPECT_GT(visits, 0);

            person.tickBeside(person.text("Visit History"), "1");
            road.step("history-ticked");
            person.cleanAndConfirm();
            road.step("history-cleaned");
            EXPECT_EQ(count(profile + "/History", "visits"), 0);
            EXPECT_EQ(count(profile + "/History", "urls"), 1) << "only the page of the search term left unticked";
            EXPECT_EQ(privacytest::column(profile + "/History", "pragma integrity_check"), "ok\n");
            backToToolkit(person);
        },
        roadtest::Bundle::sweepora);
}

}  // namespace
