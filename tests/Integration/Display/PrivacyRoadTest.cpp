#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"
#include "tests/Integration/Display/driver/Person.h"

namespace {

using privacytest::count;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

constexpr const char* chromium = ".config/chromium/Default";
constexpr const char* firefox = ".mozilla/firefox/abcd.default-esr";

// A Chromium and a Firefox profile made from fixture databases with the browsers' own schemas.
void furnish(World& world) {
    const std::string downloaded = world.write("Downloads/report.pdf", "pdf");
    std::filesystem::create_directories(world.home() + "/" + chromium);
    privacytest::fillChromium(world.home() + "/" + chromium, downloaded);
    world.write(".mozilla/firefox/profiles.ini",
                "[General]\nStartWithLastProfile=1\n\n[Profile0]\nName=abcd.default-esr\nIsRelative=1\n"
                "Path=abcd.default-esr\n");
    std::filesystem::create_directories(world.home() + "/" + firefox);
    privacytest::fillFirefox(world.home() + "/" + firefox, downloaded);
}

// From the ToolKit page: the privacy cleaner scans both browsers while Chromium holds its form
// data, whose notice shows whole inside the window; the person ticks the cookies and cleans them, and
// exactly the cookie rows leave the databases; then the visit history, which leaves with the pages
// only it kept.
TEST(DisplayRoad, APersonCleansABrowsersCookiesAndHistoryInEachLookAndLanguage) {
    roadtest::walkEachPass("privacy", furnish, [](Person& person, World& world) {
        roadtest::Road& road = person.road();
        const std::string chromiumProfile = world.home() + "/" + chromium;
        const std::string firefoxProfile = world.home() + "/" + firefox;
        const int64_t chromiumVisits = count(chromiumProfile + "/History", "visits");
        const int64_t firefoxVisits = count(firefoxProfile + "/places.sqlite", "moz_historyvisits");
        const int64_t forms = count(firefoxProfile + "/formhistory.sqlite", "moz_formhistory");
        person.toolKit();
        {
            privacytest::HeldDatabase running(chromiumProfile + "/Web Data");
            person.scanAndView("Privacy");
        }
        const std::string notice =
            person.text("The browser is running and holds its database. Quit the browser and try again.") +
            " (Default/Web Data)";
        const Snapshot shown = road.waitFor("the notice", [&](const Snapshot& s) { return bool(s.find(Road::text(notice))); });
        road.step("notice-shown");
        const auto field = shown.find(Road::text(notice));
        ASSERT_TRUE(field) << shown.describeKeyWindow();
        const auto* window = shown.window(field->window);
        ASSERT_TRUE(window);
        EXPECT_LE(field->x + field->width, window->contentWidth - 16) << "the notice ends inside the page";
        EXPECT_GE(field->height, 2 * 14) << "the notice takes the lines it needs";
        person.tickBeside(person.text("Cookies"), "1");
        road.step("cookies-ticked");
        person.cleanAndConfirm();
        road.step("cookies-cleaned");
        EXPECT_EQ(count(chromiumProfile + "/Cookies", "cookies"), 0);
        EXPECT_EQ(count(chromiumProfile + "/History", "visits"), chromiumVisits);
        EXPECT_GT(chromiumVisits, 0);
        EXPECT_EQ(count(firefoxProfile + "/places.sqlite", "moz_historyvisits"), firefoxVisits);
        EXPECT_EQ(count(firefoxProfile + "/formhistory.sqlite", "moz_formhistory"), forms);
        EXPECT_GT(count(firefoxProfile + "/cookies.sqlite", "moz_cookies"), 0) << "only the ticked browser's";

        person.tickBeside(person.text("Visit History"), "1");
        road.step("history-ticked");
        person.cleanAndConfirm();
        road.step("history-cleaned");
        const std::string history = chromiumProfile + "/History";
        EXPECT_EQ(count(history, "visits"), 0);
        EXPECT_EQ(count(history, "urls"), 0) << "no page is left for the address bar to suggest";
        EXPECT_EQ(count(history, "keyword_search_terms"), 0) << "the terms went with their pages";
        EXPECT_EQ(count(history, "downloads"), 2);
        EXPECT_EQ(privacytest::column(history, "pragma integrity_check"), "ok\n");
        EXPECT_EQ(count(firefoxProfile + "/places.sqlite", "moz_historyvisits"), firefoxVisits);
    });
}

}  // namespace
