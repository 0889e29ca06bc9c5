/*
 * Checks how a theme entry is parsed from a property list and how whole tables are loaded for each
 * appearance. The first tests call parseEntry directly with values built in memory; the
 * ThemeLoadTest ones write files into a temporary bundle and go through the cached lookup. Parsing
 * leaves components on their 0 to 255 scale.
 */
#include "App/UI/Theme/ThemeTable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/System/SystemLog.h"
#include "tests/App/UI/Support/UiFixture.h"

namespace sweepora {
namespace {

using platform::PlistValue;

// Starts from the defaults and applies only the differences, so an expectation names just the
// fields its key should make the parser read.
MyUI defaultsWith(auto change) {
    MyUI ui;
    change(ui);
    return ui;
}

struct EntryCase {
    const char* key;
    PlistValue value;
    MyUI expected;
};

TEST(ThemeTableTest, EntryKindFollowsCaseSensitiveSubstringsOfTheKey) {
    // Holds every field, so a key that reads more than its kind allows shows up as a difference.
    // The blue is a real without a fraction and is accepted as 20.
    const PlistValue full = PlistValue::Dictionary{{"red", 255}, {"green", 10}, {"blue", 20.0}, {"alpha", 0.5},
                                                   {"name", "DejaVu Sans"}, {"size", 15}, {"weight", 7},
                                                   {"bred", 1}, {"bgreen", 2}, {"bblue", 3}, {"balpha", 0.3}};
    // "_color" reads the four colour fields, "_font" adds name, size and weight, and a font key
    // that also contains "button" adds the background. "status_Color" fails on its capital, and
    // "selectbotton" is not "button", so that entry gets no background. A font entry without a
    // name gets Times-Roman.
    const EntryCase cases[] = {
        {"search_font", PlistValue::Dictionary{}, defaultsWith([](MyUI& u) { u.name = "Times-Roman"; })},
        {"plain_entry", full, MyUI{}},
        {"status_Color", full, MyUI{}},
        {"board_color", full, defaultsWith([](MyUI& u) { u.red = 255, u.green = 10, u.blue = 20, u.alpha = 0.5; })},
        {"bottom_selectbotton_font", full, defaultsWith([](MyUI& u) {
             u.red = 255, u.green = 10, u.blue = 20, u.alpha = 0.5, u.name = "DejaVu Sans", u.size = 15, u.weight = 7;
         })},
        {"clean_scan_button_font", full, defaultsWith([](MyUI& u) {
             u.red = 255, u.green = 10, u.blue = 20, u.alpha = 0.5, u.name = "DejaVu Sans", u.size = 15, u.weight = 7;
             u.bred = 1, u.bgreen = 2, u.bblue = 3, u.balpha = 0.3;
         })},
        // A real with a fraction is not a whole number, a text is not a number: both take the default.
        {"odd_color", PlistValue::Dictionary{{"red", 12.5}, {"green", "9"}, {"alpha", 1}},
         defaultsWith([](MyUI&) {})},
    };
    for (const auto& c : cases) EXPECT_EQ(ThemeTable::parseEntry(c.key, c.value), c.expected) << c.key;
}

TEST(ThemeTableTest, GradientStopsKeepOrderSkipNonDictionariesAndDefaultAlphaToTransparent) {
    const PlistValue value = PlistValue::Dictionary{
        {"colors", PlistValue::Array{PlistValue::Dictionary{{"red", 255}, {"alpha", 1}}, "junk",
                                     PlistValue::Dictionary{{"blue", 128}}}}};
    const MyUI ui = ThemeTable::parseEntry("top_bg_gradual", value);
    // Three elements go in and two stops come out, because the text between them is skipped.
    ASSERT_EQ(ui.gradual.size(), 2u);
    EXPECT_EQ(ui.gradual[0], (std::array<double, 4>{255, 0, 0, 1}));
    // An absent alpha is 0 in a stop, whereas a plain colour entry defaults to 1.
    EXPECT_EQ(ui.gradual[1], (std::array<double, 4>{0, 0, 128, 0}));
    EXPECT_TRUE(ThemeTable::parseEntry("top_bg_gradual", PlistValue::Dictionary{{"colors", "none"}}).gradual.empty());
    // The key decides, not the content: the same value under a "_color" key yields no stops.
    EXPECT_TRUE(ThemeTable::parseEntry("top_bg_color", value).gradual.empty());
}

class ThemeLoadTest : public ::testing::Test {
protected:
    // A table cached by an earlier test would hide the files this one writes.
    void SetUp() override { ThemeTable::clearCache(); }
    test::UiFixture fixture;
};

TEST_F(ThemeLoadTest, EachAppearanceReadsItsOwnTable) {
    fixture.writePlist("SweeporaLightUI.plist", PlistValue::Dictionary{{"x_color", PlistValue::Dictionary{{"red", 1}}}});
    fixture.writePlist("SweeporaDarkUI.plist", PlistValue::Dictionary{{"x_color", PlistValue::Dictionary{{"red", 2}}}});
    EXPECT_EQ(ThemeTable::entry("Light", "x_color").red, 1);
    EXPECT_EQ(ThemeTable::entry("Dark", "x_color").red, 2);
}

TEST_F(ThemeLoadTest, MissingKeyOrTableFallsBackToTheDefaultEntryAndIsLoggedOnce) {
    fixture.writePlist("SweeporaLightUI.plist", PlistValue::Dictionary{{"x_color", PlistValue::Dictionary{}}});
    // The capture has to start before the first lookup, since the messages come only then and are
    // not repeated.
    platform::SystemLog::Capture log;
    EXPECT_EQ(ThemeTable::entry("Light", "absent_color"), MyUI{});
    // The same lookup again gives the same default entry but must add no second line to the log.
    EXPECT_EQ(ThemeTable::entry("Light", "absent_color"), MyUI{});
    EXPECT_EQ(ThemeTable::entry("Dark", "x_color"), MyUI{});  // no dark table at all
    EXPECT_EQ(ThemeTable::entry("Dark", "x_color"), MyUI{});
    const auto lines = log.lines();
    // Counts the log lines that contain the given part, whatever else they say.
    const auto count = [&](const char* part) {
        return std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.find(part) != l.npos; });
    };
    EXPECT_EQ(count("absent_color"), 1);
    EXPECT_EQ(count("SweeporaDarkUI.plist is missing"), 1);
}

TEST_F(ThemeLoadTest, DamagedTableReadsAsEmpty) {
    fixture.writeResource("SweeporaLightUI.plist", "not a property list");
    // Unreadable bytes still give a table that can be dereferenced, only without entries.
    EXPECT_TRUE(ThemeTable::load("Light")->empty());
}

}  // namespace
}  // namespace sweepora
