/*
 * Checks the resource files in the source tree against each other and against the application's
 * sources. The theme and text tests scan the code under App with regular expressions, collect the
 * literal keys it looks up, and require each in the tables. The language tests compare the
 * translated string tables with the English one or search their wording, and the picture tests
 * follow the feature list to the SVG files it names. Since a scan that finds nothing would pass
 * silently, several tests also demand a minimum count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/StringsTable.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
const std::string bundle = testsupport::sourceDir() + "/Resources/Bundle";

// A file that is missing or holds no dictionary gives an empty set, so the caller reports missing
// keys instead of stopping on a null.
std::set<std::string> tableKeys(const std::string& name) {
    const auto root = platform::PropertyList::readFile(bundle + "/" + name);
    std::set<std::string> keys;
    if (root && root->asDictionary())
        for (const auto& [key, value] : *root->asDictionary()) keys.insert(key);
    return keys;
}

// The fixed key list, and every literal key the application's sources hand to a theme lookup.
std::set<std::string> keysLookedUp() {
    std::set<std::string> keys;
    std::ifstream list(testsupport::sourceDir() + "/Resources/Theme/theme-keys.txt");
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) keys.insert(line);
    // Captures a literal first argument: nsColor("clean_main_bg_color") yields
    // clean_main_bg_color. A key passed in a variable does not match here and has to come from the
    // key list or the next pattern.
    const std::regex lookup(R"re((?:nsMyUI|nsColor|nsFontColor|nsGradualColor|nsFont|getTextWidth)\(\s*"([^"]+)")re");
    // Finds keys kept in string variables, known by their ending: std::string titleKey =
    // "table_title_font" matches, a string without _font, _color or _gradual does not.
    const std::regex constant(R"re(std::string \w+ = "([A-Za-z0-9_-]+_(?:font|color|gradual)[0-9-]*)")re");
    for (const auto& entry : fs::recursive_directory_iterator(testsupport::sourceDir() + "/App")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        // Needs a name of its own, because the regex iterators and their matches point into this
        // string and would dangle on a temporary.
        const std::string source = text.str();
        for (const auto* pattern : {&lookup, &constant})
            for (std::sregex_iterator it(source.begin(), source.end(), *pattern), end; it != end; ++it)
                keys.insert((*it)[1]);
    }
    return keys;
}

TEST(ShippedResourcesTest, BothThemeTablesHoldEveryKeyTheCodeLooksUp) {
    const auto light = tableKeys("SweeporaLightUI.plist");
    const auto dark = tableKeys("SweeporaDarkUI.plist");
    // Comparing whole sets also catches a key that only one look defines, even when no code asks
    // for it.
    EXPECT_EQ(light, dark);
    for (const auto& key : keysLookedUp()) {
        EXPECT_TRUE(light.count(key)) << "light table lacks " << key;
        EXPECT_TRUE(dark.count(key)) << "dark table lacks " << key;
    }
}

TEST(ShippedResourcesTest, ThemeFontsAreInstalledOnDebian) {
    const auto root = platform::PropertyList::readFile(bundle + "/SweeporaLightUI.plist");
    ASSERT_TRUE(root);
    std::set<std::string> names;
    for (const auto& [key, value] : *root->asDictionary())
        if (const auto* name = value.find("name")) names.insert(name->asString().value_or(""));
    // The set must match exactly. A third font fails, and so does a name that is not a string,
    // since it enters the set as an empty one.
    EXPECT_EQ(names, (std::set<std::string>{"DejaVu Sans", "DejaVu Sans-Bold"}));
}

TEST(ShippedResourcesTest, EveryLanguageTranslatesEveryEnglishText) {
    const auto english = platform::StringsTable::readFile(bundle + "/en.lproj/English.strings");
    ASSERT_TRUE(english);
    // The loops below run over the English entries, so a nearly empty table would let every
    // language pass.
    EXPECT_GT(english->size(), 50u);
    for (const char* code : {"ja", "fr", "es", "de", "zh-Hant"}) {
        const auto table = platform::StringsTable::readFile(bundle + "/" + code + ".lproj/English.strings");
        ASSERT_TRUE(table) << code;
        for (const auto& [key, text] : *english) {
            const auto found = table->find(key);
            // An assertion and not an expectation, because the lines below read through the
            // iterator.
            ASSERT_NE(found, table->end()) << code << " lacks " << key;
            EXPECT_FALSE(found->second.empty()) << code << " " << key;
            // A count or name filled in at run time must have its place in every language.
            if (key.find("%@") != std::string::npos) {
                // Only keys that contain the placeholder are held to this. Without it in the
                // translation, the value would have nowhere to go.
                EXPECT_NE(found->second.find("%@"), std::string::npos) << code << " drops the %@ of " << key;
            }
        }
    }
}

// The system runs here on Linux: no text tells the user of a Mac or of macOS.
TEST(ShippedResourcesTest, NoTextTellsOfAMac) {
    // English is searched too. The phrases are matched with their case, so the "MAC Address"
    // required further down does not trip them.
    for (const char* code : {"en", "ja", "fr", "es", "de", "zh-Hant"}) {
        const auto table = platform::StringsTable::readFile(bundle + "/" + code + ".lproj/English.strings");
        ASSERT_TRUE(table) << code;
        for (const auto& [key, text] : *table)
            for (const char* mac : {"macOS", "your Mac", "Ihren Mac", "votre Mac", "su Mac", "Mac を", "Macを"})
                EXPECT_EQ(text.find(mac), std::string::npos) << code << ": " << text;
    }
}

// An alert's heading reads as a heading, not as the word on a button.
TEST(ShippedResourcesTest, AlertHeadingsAreNotButtonWords) {
    for (const char* code : {"en", "ja", "fr", "es", "de", "zh-Hant"}) {
        const auto table = platform::StringsTable::readFile(bundle + "/" + code + ".lproj/English.strings");
        ASSERT_TRUE(table) << code;
        // at throws when a key is absent, which fails the test as well.
        for (const char* button : {"OK", "Cancel"})
            EXPECT_NE(table->at("Confirmation"), table->at(button)) << code << " heads an alert with " << button;
    }
}

// A notice's only button, titled through the settings table's "Confirmation", reads as an OK
// button in every language.
TEST(ShippedResourcesTest, ANoticesButtonReadsOK) {
    const auto settings = platform::PropertyList::readFile(bundle + "/SweeporaSetting.plist");
    ASSERT_TRUE(settings && settings->asDictionary());
    const auto* wording = settings->find("Confirmation");
    ASSERT_TRUE(wording && wording->asString());
    for (const char* code : {"en", "ja", "fr", "es", "de", "zh-Hant"}) {
        const auto table = platform::StringsTable::readFile(bundle + "/" + code + ".lproj/English.strings");
        ASSERT_TRUE(table) << code;
        // Two lookups in a row: the settings table turns "Confirmation" into a wording, and that
        // wording is the key in the language's table. The heading checked above uses the language
        // table's own "Confirmation" instead.
        const auto shown = table->find(*wording->asString());
        ASSERT_NE(shown, table->end()) << code;
        EXPECT_EQ(shown->second, table->at("OK")) << code;
    }
}

// The network's hardware address is written in capitals, in English as in the other languages.
TEST(ShippedResourcesTest, TheHardwareAddressReadsMACAddress) {
    const auto english = platform::StringsTable::readFile(bundle + "/en.lproj/English.strings");
    ASSERT_TRUE(english);
    // Only the shown text is in capitals. The key keeps its spelling, so code that looks up "Mac
    // Address" still finds it.
    EXPECT_EQ(english->at("Mac Address"), "MAC Address");
}

// Every literal text the sources hand to a text lookup, and the names of the status charts' rows
// (shown through the table), has an English entry, so every language translates it.
TEST(ShippedResourcesTest, EveryTextTheCodeLooksUpIsInTheTable) {
    const auto english = platform::StringsTable::readFile(bundle + "/en.lproj/English.strings");
    ASSERT_TRUE(english);
    // A key may be written as adjacent literals over several lines: they are one key.
    const std::regex lookup(R"re(\b(?:getLocalString|local|label)\(\s*((?:"(?:[^"\\]|\\.)+"\s*)+))re");
    const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    // Takes the content of each literal in turn and drops the quotes and space between them: "Drag
    // and add " followed by "file to here." becomes one key, Drag and add file to here.
    const auto joined = [&](const std::string& literals) {
        std::string key;
        for (std::sregex_iterator it(literals.begin(), literals.end(), literal), end; it != end; ++it) key += (*it)[1];
        return key;
    };
    // Covers two ways of writing a row name: a brace entry such as {"Wired", usage->wired},
    // captured in group 1, and a FileTypeName case that returns a literal, captured in group 2.
    const std::regex rowName(R"re(\{"([A-Za-z ]+)", (?:usage->\w+|percent\(\w+\))|FileTypeName::\w+: return "([^"]+)")re");
    std::size_t found = 0;
    for (const auto& entry : fs::recursive_directory_iterator(testsupport::sourceDir() + "/App")) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const std::string source = text.str();
        for (const auto* pattern : {&lookup, &rowName})
            for (std::sregex_iterator it(source.begin(), source.end(), *pattern), end; it != end; ++it) {
                // Lookup matches may hold several literals and are joined. For row names just one
                // of the two groups took part in the match, so the matched one is used.
                const std::string key = pattern == &lookup ? joined((*it)[1]) : (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
                ++found;
                EXPECT_TRUE(english->count(key)) << entry.path().filename() << " looks up \"" << key << "\"";
            }
    }
    // Counts matches, not distinct keys. If a renamed lookup function stopped the pattern from
    // matching, the loop would check little and still pass without this.
    EXPECT_GT(found, 50u) << "the scan finds the lookups";
}

TEST(ShippedResourcesTest, WidgetAndFeatureImagesExistWithTheirHoverForms) {
    // Pictures used by the widgets themselves, which the feature list does not supply. A leading c
    // marks the hover form, as in Home and cHome.
    std::vector<std::string> names{"On", "Off", "Mix", "Home", "cHome", "Back", "cBack", "Status"};
    const auto features = platform::PropertyList::readFile(bundle + "/SweeporaFeature.plist");
    ASSERT_TRUE(features && features->asDictionary());
    for (const char* area : {"cleaner", "toolkit"}) {
        const auto* module = features->find(area);
        // A missing area leaves the list null too, so the assertion below names the area instead
        // of the test crashing.
        const auto* list = module ? module->find("module") : nullptr;
        ASSERT_TRUE(list && list->asArray()) << area;
        for (const auto& feature : *list->asArray())
            if (const auto* image = feature.find("image"); image && image->asString()) {
                names.push_back(*image->asString());
                names.push_back("c" + *image->asString());
            }
    }
    // Eight names are fixed and each feature picture adds two, so passing 30 takes at least 12
    // features with a picture.
    EXPECT_GT(names.size(), 30u);
    for (const auto& name : names) EXPECT_TRUE(fs::exists(bundle + "/" + name + ".svg")) << name;
}

// The junk finders' result lists (system, photo and mail junk, device backups, trash) show each
// category's picture beside its title, and its own form on the selected row.
TEST(ShippedResourcesTest, TheJunkFindersCategoriesHaveTheirPictures) {
    const auto features = platform::PropertyList::readFile(bundle + "/SweeporaFeature.plist");
    ASSERT_TRUE(features && features->asDictionary());
    const auto* list = features->find("cleaner") ? features->find("cleaner")->find("module") : nullptr;
    ASSERT_TRUE(list && list->asArray());
    std::size_t checked = 0;
    for (const auto& feature : *list->asArray()) {
        const auto* finder = feature.find("finder");
        const auto* categories = feature.find("category");
        // Features without a finder number or a category list are passed over, not failed.
        if (!finder || !finder->asInteger() || !categories || !categories->asArray()) continue;
        // Of the numbers from 0 up, 0, 1, 2, 4 and 5 go on to the picture check, while 3 and
        // everything from 6 are skipped.
        if (const auto kind = *finder->asInteger(); kind == 3 || kind > 5) continue;
        for (const auto& category : *categories->asArray())
            if (const auto* image = category.find("image"); image && image->asString())
                for (const std::string& name : {*image->asString(), "c" + *image->asString()}) {
                    ++checked;
                    EXPECT_TRUE(fs::exists(bundle + "/" + name + ".svg")) << name;
                }
    }
    // Each category picture counts twice, once plain and once with the c, so at least ten
    // categories must have been reached through the filters above.
    EXPECT_GE(checked, 20u);
}

}  // namespace
