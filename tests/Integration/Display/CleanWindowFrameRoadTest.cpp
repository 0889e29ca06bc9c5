#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"
#include "tests/Integration/Display/driver/Texts.h"

namespace {

using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::ShownWindow;
using roadtest::Snapshot;
using roadtest::Texts;
using roadtest::World;

std::optional<ShownWindow> keyWindow(const Snapshot& s) {
    for (const auto& window : s.windows)
        if (window.isKey) return window;
    return std::nullopt;
}

// The key window's top bar: the button that carries the module's title in `texts`' language.
std::optional<Control> moduleButton(const Snapshot& s, const Texts& texts) {
    const auto key = keyWindow(s);
    if (!key) return std::nullopt;
    return s.find([&](const Control& c) {
        return c.window == key->index && c.kind == "platform::Button" && c.text == texts("Clean") && c.y < roadtest::topBarHeight;
    });
}

// Nothing on the bar, beside the module's button, shows the feature's title.
bool barShowsNoFeature(const Snapshot& s, const Control& module, const Texts& texts) {
    return !s.find([&](const Control& c) {
        return c.window == module.window && c.y < module.y + module.height && c.text == texts("System Junk");
    });
}

// A person opens System Junk: its window's bar shows the clean module on the logo's button and
// follows a change of language from the menu, while the window keeps the feature's title as the
// module table has it.
TEST(DisplayRoad, APersonSeesTheCleanWindowsModuleInTheLanguageTheyChooseInEachLookAndLanguage) {
    roadtest::walkEachPass("clean-window", [](World&) {}, [](Person& person, World&) {
        Road& road = person.road();
        road.waitFor("the status page", [&](const Snapshot& s) { return bool(s.find(person.shown("CPU"))); });
        road.click("the Clean page", person.shown("Clean"));
        person.open("System Junk");
        const Texts chosen(person.pass().language);
        const Snapshot opened =
            road.waitFor("the clean module on the bar", [&](const Snapshot& s) { return bool(moduleButton(s, chosen)); });
        const auto module = moduleButton(opened, chosen);
        ASSERT_TRUE(module) << opened.describeKeyWindow();
        EXPECT_EQ(keyWindow(opened)->title, "System Junk");
        EXPECT_TRUE(barShowsNoFeature(opened, *module, chosen)) << opened.describeKeyWindow();
        road.step("clean-window");

        const bool english = person.pass().language == "en";
        const Texts other(english ? "ja" : "en");
        road.chooseFromMenu({person.text("Settings"), person.text("Language"), english ? "日本語" : "English"});
        const Snapshot switched = road.waitFor("the clean module in the other language", [&](const Snapshot& s) {
            return bool(moduleButton(s, other));
        });
        const auto switchedModule = moduleButton(switched, other);
        ASSERT_TRUE(switchedModule) << switched.describeKeyWindow();
        EXPECT_EQ(keyWindow(switched)->title, "System Junk") << "the window's title follows the language";
        EXPECT_TRUE(barShowsNoFeature(switched, *switchedModule, other)) << switched.describeKeyWindow();
        road.step("language-switched");
    });
}

// What of `before`'s wording of `english` the key window still shows (a text, or the start of
// one), where `after`'s language words it otherwise.
std::vector<std::string> leftBehind(const Snapshot& s, const Texts& before, const Texts& after,
                                    const std::vector<std::string>& english) {
    std::vector<std::string> left;
    const auto key = keyWindow(s);
    for (const auto& c : s.controls)
        for (const auto& text : english)
            if (key && c.window == key->index && before(text) != after(text) && c.text.rfind(before(text), 0) == 0 &&
                (c.text.size() == before(text).size() || c.text[before(text).size()] == ' '))
                left.push_back(c.kind + " \"" + c.text + "\"");
    return left;
}

// A person cleans System Junk and changes the language from the menu while the result page shows:
// every text of the page follows at once, the size line saying the selection again.
TEST(DisplayRoad, APersonChangesTheLanguageOnACleanedResultPageAndItsTextsFollowInEachLookAndLanguage) {
    roadtest::walkEachPass(
        "result-language", [](World& world) { world.write(".cache/road-cache/data.bin", std::string(4000, 'c')); },
        [](Person& person, World&) {
            Road& road = person.road();
            road.waitFor("the status page", [&](const Snapshot& s) { return bool(s.find(person.shown("CPU"))); });
            road.click("the Clean page", person.shown("Clean"));
            person.scanAndView("System Junk");
            person.cleanAndConfirm();
            const Texts chosen(person.pass().language);
            const auto sizeLine = [](const Texts& texts, const char* word) {
                return [wanted = texts(word) + " "](const Control& c) { return c.text.rfind(wanted, 0) == 0; };
            };
            road.waitFor("what the clean took",
                         [&](const Snapshot& s) { return bool(s.find(sizeLine(chosen, "Cleaned"))); });
            road.step("cleaned");

            const bool english = person.pass().language == "en";
            const Texts other(english ? "ja" : "en");
            road.chooseFromMenu({person.text("Settings"), person.text("Language"), english ? "日本語" : "English"});
            const Snapshot switched = road.waitFor("the selection in the other language", [&](const Snapshot& s) {
                return bool(s.find(sizeLine(other, "Selection")));
            });
            EXPECT_FALSE(switched.find(sizeLine(other, "Cleaned"))) << "the restyled page says the selection";
            EXPECT_EQ(leftBehind(switched, chosen, other, {"Search", "Name", "Clean", "Cleaned", "Selection"}),
                      std::vector<std::string>{})
                << switched.describeKeyWindow();
            road.step("language-switched");
        });
}

}  // namespace
