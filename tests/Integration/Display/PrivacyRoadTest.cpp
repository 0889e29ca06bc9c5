#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"
#include "tests/Integration/Display/driver/Person.h"

namespace {

using privacytest::count;
using roadtest::Control;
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

// From the ToolKit page: the privacy cleaner scans both browsers while Chromium runs and holds its
// form data, which the notice says inside the window and each of its kinds in place of its size;
// once it has quit the person ticks the cookies and cleans them, and exactly the cookie rows leave
// the databases; then the visit history, which leaves with the pages only it kept.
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
            // The person's own browser: a lock counts only when a process of the profile's owner holds it.
            privacytest::RunningBrowser running(privacytest::RunningBrowser::Lock::chromiumSingleton,
                                                world.home() + "/.config/chromium", world.user());
            privacytest::HeldDatabase webData(chromiumProfile + "/Web Data");
            person.scanAndView("Privacy");
            const std::string notice = person.text("The browser is running. Quit the browser and try again.");
            const Snapshot shown =
                road.waitFor("the notice", [&](const Snapshot& s) { return bool(s.find(Road::text(notice))); });
            road.step("notice-shown");
            const auto field = shown.find(Road::text(notice));
            ASSERT_TRUE(field) << shown.describeKeyWindow();
            const auto* window = shown.window(field->window);
            ASSERT_TRUE(window);
            EXPECT_LE(field->x + field->width, window->contentWidth - 16) << "the notice ends inside the page";
            EXPECT_TRUE(shown.find(Road::text(person.text("The browser is running")))) << "on the kinds' rows";
        }
        person.tickBeside(person.text("Cookies"), "1");
        road.step("cookies-ticked");
        person.cleanAndConfirm();
        const std::string cookies = person.text("Cookies");
        const Snapshot cleaned = road.waitFor("the page after the clean", [&](const Snapshot& s) {
            return s.boxBeside(cookies) &&
                   s.find([&](const Control& c) { return c.text.rfind(person.text("Cleaned"), 0) == 0; });
        });
        EXPECT_EQ(cleaned.boxBeside(cookies)->state, "1") << "a kind the clean emptied stays ticked";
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
        EXPECT_EQ(count(history, "urls"), 1) << "only the page of the search term left unticked";
        EXPECT_EQ(count(history, "keyword_search_terms"), 1) << "the term left unticked stays with its page";
        EXPECT_EQ(count(history, "downloads"), 2);
        EXPECT_EQ(privacytest::column(history, "pragma integrity_check"), "ok\n");
        EXPECT_EQ(count(firefoxProfile + "/places.sqlite", "moz_historyvisits"), firefoxVisits);
    });
}

// Firefox runs during the scan and holds places.sqlite, where its downloads are listed: once it has
// quit, the row of its downloaded files says it ran during the scan (not that it cannot be read);
// ticked and cleaned, the page says what was passed over and why; the row's box stays on, and the
// next clean says it again.
TEST(DisplayRoad, APersonCleansWhatABrowserHeldDuringTheScanAndIsToldWhyNothingWentInEachLookAndLanguage) {
    roadtest::walkEachPass("privacy-held", furnish, [](Person& person, World& world) {
        roadtest::Road& road = person.road();
        const std::string firefoxProfile = world.home() + "/" + firefox;
        const std::string downloaded = world.home() + "/Downloads/report.pdf";
        person.toolKit();
        world.write(std::string(firefox) + "/.parentlock", "");
        {
            privacytest::RunningBrowser running(privacytest::RunningBrowser::Lock::firefoxFcntl, firefoxProfile,
                                                world.user());
            privacytest::HeldDatabase places(firefoxProfile + "/places.sqlite");
            person.scanAndView("Privacy");
            road.waitFor("the browsers", [&](const Snapshot& s) { return bool(s.find(Road::text("Firefox"))); });
        }
        road.click("Firefox", Road::text("Firefox"));
        const std::string files = person.text("Downloaded Files");
        const Snapshot shown =
            road.waitFor("Firefox's kinds", [&](const Snapshot& s) { return bool(s.boxBeside(files)); });
        road.step("held-during-the-scan");
        EXPECT_TRUE(shown.find(Road::text(person.text("Running during the scan")))) << shown.describeKeyWindow();
        EXPECT_FALSE(shown.find(Road::text(person.text("Cannot be read")))) << shown.describeKeyWindow();
        person.tickBeside(files, "1");
        // The notice under the browser's name says the same reason: the alert is known by its title
        // and the kind it names.
        const auto title = person.shown("Some Traces Were Not Removed");
        const std::string named = "Firefox: " + files;
        const auto cleanAndBeTold = [&](const char* what) {
            road.click("Clean", Road::kindAndText("platform::Button", person.text("Clean")));
            person.confirm("Are you sure to delete the selected files?");
            road.waitFor(what, [&](const Snapshot& s) {
                return s.find(title) && s.find([&](const Control& c) {
                    return c.text.find(person.text(
                               "The browser was running during the scan. Scan again to read it.")) != std::string::npos &&
                           c.text.find(named) != std::string::npos;
                });
            });
            road.step(what);
            person.pressAlertButton(
                [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("OK"); });
            road.waitFor("the alert gone", [&](const Snapshot& s) { return !s.find(title); });
        };
        cleanAndBeTold("passed-over-said");
        const Snapshot after =
            road.waitFor("the page after the clean", [&](const Snapshot& s) { return bool(s.boxBeside(files)); });
        EXPECT_EQ(after.boxBeside(files)->state, "1") << "a kind passed over stays ticked";
        road.step("passed-over-still-ticked");
        cleanAndBeTold("passed-over-said-again");
        EXPECT_TRUE(std::filesystem::exists(downloaded)) << "nothing was listed, nothing went";
        EXPECT_GT(count(firefoxProfile + "/places.sqlite", "moz_annos"), 0);
    });
}

}  // namespace
