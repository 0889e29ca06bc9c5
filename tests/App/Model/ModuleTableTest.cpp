/*
 * Reads SweeporaFeature.plist through Modules::getModule and checks the tree it becomes: modules
 * with features, features with categories, and categories with root URLs. The helper functions
 * build well-formed table entries, and the tests erase or replace keys to damage them. The
 * ModuleTable fixture writes each table into its bundle and captures what the reader reports. The
 * UpdateModuleURL tests check on its own the expansion that root texts go through before they are
 * parsed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Model/HomeDirectory.h"
#include "App/Model/Modules.h"
#include "Platform/System/SystemLog.h"
#include "tests/App/Model/FixtureBundle.h"
#include "tests/Support/RedirectedPlaces.h"

namespace sweepora {
namespace {

using platform::PlistValue;
using Dict = PlistValue::Dictionary;
using Array = PlistValue::Array;
using testing::HasSubstr;

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

Dict urlEntry(const std::string& url, const std::string& type = "Folder", int64_t status = 1) {
    return {{"status", status}, {"url", url}, {"type", type}};
}

// The title and image carry the finder number, "c3" and "i3" for finder 3, so a test can tell
// which category it got. An empty urls leaves the key out of the entry.
Dict category(int64_t finder, const std::string& type, Array urls = {}) {
    Dict entry{{"finder", finder}, {"status", 1}, {"title", "c" + std::to_string(finder)},
               {"image", "i" + std::to_string(finder)}, {"description", "d"}, {"type", type}};
    if (!urls.empty()) entry["urls"] = urls;
    return entry;
}

// type takes any property list value so that a test can pass a number where text belongs. An
// optional without a value leaves its key out.
Dict feature(int64_t finder, std::optional<PlistValue> type = std::nullopt, std::optional<Array> categories = std::nullopt) {
    Dict entry{{"finder", finder}, {"status", 0}, {"image", "f"}, {"title", "F" + std::to_string(finder)}, {"description", "d"}};
    if (type) entry["type"] = *type;
    if (categories) entry["category"] = *categories;
    return entry;
}

Dict module(int64_t finder, const std::string& type, Array features) {
    return {{"finder", finder}, {"type", type}, {"title", "M"}, {"image", "m"}, {"description", "d"}, {"version", "pro"}, {"module", features}};
}

class ModuleTable : public testing::Test {
protected:
    test::FixtureBundle bundle;
    platform::SystemLog::Capture log;

    // Each call replaces the table file, and getModule reads the file again, so one test can go
    // through several tables.
    std::vector<ModuleInfoPtr> load(const Dict& root) {
        bundle.writePlist("SweeporaFeature.plist", PlistValue(root));
        return Modules::getModule();
    }
    // The one feature of the one module of a table.
    FeatureInfo loadFeature(const Dict& entry) {
        // ASSERT_EQ needs a function that returns void, so the sizes are only expected here, and
        // at() throws if a list is empty. The feature is returned by value because the modules go
        // away with this call.
        auto modules = load({{"m", module(0, "Cleaner", {entry})}});
        EXPECT_EQ(modules.size(), 1u);
        EXPECT_EQ(modules.at(0)->featureInfo.size(), 1u);
        return modules.at(0)->featureInfo.at(0);
    }
};

TEST_F(ModuleTable, ModulesComeOutByFinderWithTheirKinds) {
    // The dictionary keys run a, b, c, but the finders 2, 0, 1 decide: the result is b, c, a.
    const auto modules = load({{"a", module(2, "cleaner", {})}, {"b", module(0, "ToolKit", {})}, {"c", module(1, "Cleaner", {})}});
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[0]->finder, 0);
    EXPECT_EQ(modules[0]->kind, ModuleKind::Feature);
    EXPECT_EQ(modules[1]->kind, ModuleKind::SizeAndCapacity);
    EXPECT_EQ(modules[1]->typeID, "Cleaner");
    EXPECT_EQ(modules[2]->kind, ModuleKind::Status);  // the lower-case word names no kind
    EXPECT_EQ(modules[2]->typeID, "cleaner");
    EXPECT_EQ(modules[2]->version, "pro");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ModuleTable, FeatureKindsAndOrder) {
    // A missing type, a number and a word that is no feature kind all end as Clean.
    const std::pair<std::optional<PlistValue>, FeatureKind> cases[] = {
        {std::nullopt, FeatureKind::Clean},     {PlistValue(3), FeatureKind::Clean},
        {PlistValue("Similar"), FeatureKind::Similar}, {PlistValue("Script"), FeatureKind::Script},
        {PlistValue("Duplicate"), FeatureKind::Duplicate}, {PlistValue("LargeAndOldFiles"), FeatureKind::Clean},
    };
    Array features;
    // The finders run down from 10 to 5, so sorting features by finder would turn the list round
    // and be noticed.
    for (std::size_t i = 0; i < std::size(cases); ++i) features.push_back(feature(10 - int64_t(i), cases[i].first));
    const auto modules = load({{"m", module(0, "Cleaner", features)}});
    ASSERT_EQ(modules.at(0)->featureInfo.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& loaded = modules[0]->featureInfo[i];
        EXPECT_EQ(loaded.finder, 10 - int64_t(i));  // features keep the table's order
        EXPECT_EQ(loaded.kind, cases[i].second) << i;
        EXPECT_FALSE(loaded.icon.has_value());
        EXPECT_TRUE(loaded.categoryInfo.empty() && loaded.categoryURL.empty());
    }
}

// categoryInfo and categoryURL run in parallel: the same index means the same category. Both must
// be sorted alike by finder, here from 3, 1, 2 to 1, 2, 3; sorting only one would give a category
// the roots of another.
TEST_F(ModuleTable, CategoriesAreSortedAndPairedWithTheirRoots) {
    const auto loaded = loadFeature(feature(0, std::nullopt, Array{category(3, "OtherDiskTrashBins", {urlEntry("file:///c")}),
                                                                 category(1, "WIFISweep", {urlEntry("file:///a")}),
                                                                 category(2, "Localization")}));
    ASSERT_EQ(loaded.categoryInfo.size(), 3u);
    ASSERT_EQ(loaded.categoryURL.size(), 3u);
    const CategoryKind kinds[] = {CategoryKind::WIFISweep, CategoryKind::Localization, CategoryKind::Clean};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded.categoryInfo[i].finder, i + 1);
        EXPECT_EQ(loaded.categoryURL[i].finder, i + 1);
        EXPECT_EQ(loaded.categoryURL[i].icon, loaded.categoryInfo[i].image);
        EXPECT_EQ(loaded.categoryInfo[i].type, kinds[i]);
        EXPECT_EQ(loaded.categoryInfo[i].size, 0);
        EXPECT_TRUE(loaded.categoryInfo[i].details.empty());
    }
    EXPECT_EQ(loaded.categoryURL[0].url.at(0).url.path(), "/a");
    EXPECT_TRUE(loaded.categoryURL[1].url.empty());  // no "urls": no roots, the category stays
    EXPECT_EQ(loaded.categoryURL[2].url.at(0).url.path(), "/c");
}

// The words must match in full and in case, so "systemcache" falls back to Clean. "Similar" and
// "Duplicate" name feature kinds but not category kinds, and they fall back too.
TEST_F(ModuleTable, CategoryTypeTexts) {
    const std::pair<const char*, CategoryKind> cases[] = {
        {"LargeAndOldFiles", CategoryKind::LargeAndOldFiles}, {"SystemCache", CategoryKind::SystemCache},
        {"Battery", CategoryKind::Battery}, {"Sleep", CategoryKind::Sleep}, {"DNS", CategoryKind::DNS},
        {"PhotoCache", CategoryKind::PhotoCache}, {"EmailAttachment", CategoryKind::EmailAttachment},
        {"LargeAndOldFilesLargeThan100", CategoryKind::LargeAndOldFilesLargeThan100},
        {"LargeAndOldFilesBetween5To100", CategoryKind::LargeAndOldFilesBetween5To100},
        {"LargeAndOldFilesOldThan1Year", CategoryKind::LargeAndOldFilesOldThan1Year},
        {"LargeAndOldFilesOldThan30Days", CategoryKind::LargeAndOldFilesOldThan30Days},
        {"WIFISpeed", CategoryKind::WIFISpeed}, {"Similar", CategoryKind::Clean}, {"Duplicate", CategoryKind::Clean},
        {"Default", CategoryKind::Clean}, {"systemcache", CategoryKind::Clean},
    };
    Array categories;
    // The finder equals the index, so sorting keeps the categories in step with cases.
    for (std::size_t i = 0; i < std::size(cases); ++i) categories.push_back(category(int64_t(i), cases[i].first));
    const auto loaded = loadFeature(feature(0, std::nullopt, categories));
    ASSERT_EQ(loaded.categoryInfo.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(loaded.categoryInfo[i].type, cases[i].second) << cases[i].first;
}

TEST_F(ModuleTable, RootTextsAreExpandedAndParsed) {
    const std::string home = userHomeDirectory();
    const std::pair<const char*, std::string> cases[] = {
        {"file://~/Library/Logs", home + "/Library/Logs"},
        {"file:///Library/Caches", "/Library/Caches"},
        {"", ""},
        {"file:///with space", ""},
        {"~/Documents", "~/Documents"},  // no scheme: relative, not expanded
    };
    Array urls;
    // Status 2 differs from the helper's default of 1, which shows that the number is passed on as
    // it stands.
    for (const auto& c : cases) urls.push_back(urlEntry(c.first, "SystemCache", 2));
    const auto loaded = loadFeature(feature(0, std::nullopt, Array{category(0, "SystemCache", urls)}));
    const auto& roots = loaded.categoryURL.at(0).url;
    // A text that does not parse still gives a root, so roots and cases have the same length and
    // order.
    ASSERT_EQ(roots.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(roots[i].url.path(), cases[i].second) << cases[i].first;
        EXPECT_EQ(roots[i].state, 2);
        EXPECT_EQ(roots[i].type, "SystemCache");
    }
    EXPECT_TRUE(roots[0].url.isFileURL());
    EXPECT_TRUE(roots[2].url.isFileURL());  // an unparsable text gives the file URL of the empty path
}

// The marker is the lower-case scheme, the tilde and the slash after it. It is replaced wherever
// it occurs, not just at the start, and a near miss comes back unchanged.
TEST(UpdateModuleURL, ExpandsEveryExactMarker) {
    const std::string home = userHomeDirectory();
    EXPECT_EQ(Modules::updateModuleURL("file://~/a file://~/b"), "file://" + home + "/a file://" + home + "/b");
    for (const char* unchanged : {"~/a", "file://~a", "FILE://~/a", "file:///a", ""}) EXPECT_EQ(Modules::updateModuleURL(unchanged), unchanged);
}

// Sets environment variables for the life of the object, restoring what was there.
class ScopedEnvironment {
public:
    // The old value is copied before the change because the text getenv points to may not outlive
    // it. A null value removes the variable.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() {
        // Undone from last to first, so that a name set twice ends with its first value. If a
        // variable holding "x" is set to "1" and then "2", the saved values are "x" and "1"; going
        // backwards restores "1" and then "x".
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(UpdateModuleURL, NamedPlacesFollowTheXDGSettings) {
    // Only strings are computed: nothing below these folders is read or written.
    ScopedEnvironment environment;
    // The expected paths come from the two XDG values alone, so SWEEPORA_ROOT is removed until the
    // environment is restored.
    environment.set("SWEEPORA_ROOT", nullptr);
    environment.set("XDG_DATA_HOME", "/elsewhere/data");
    environment.set("XDG_CACHE_HOME", "/elsewhere/cache");
    EXPECT_EQ(Modules::updateModuleURL("file://{trash}/files/"), "file:///elsewhere/data/Trash/files/");
    EXPECT_EQ(Modules::updateModuleURL("file://{deviceBackups}/"), "file:///elsewhere/data/MobileSync/Backup/");
    EXPECT_EQ(Modules::updateModuleURL("a file://{caches}/x b"), "a file:///elsewhere/cache/x b");
    // A named place needs the scheme, a known name, the closing brace and a slash after it; each
    // of these texts lacks at least one of them.
    for (const char* unchanged : {"file://{nowhere}/a", "file://{caches}", "file://{caches", "{caches}/"})
        EXPECT_EQ(Modules::updateModuleURL(unchanged), unchanged);
}

// A raw blank does not parse, as RootTextsAreExpandedAndParsed shows, so the home has to be
// escaped when it is put into the text; path() then gives the plain form back.
TEST(UpdateModuleURL, AHomeWithBlanksAndNonASCIIStillParses) {
    testsupport::TempDir root;
    const std::string redirect = root / "my root é";
    testsupport::RedirectedPlaces places(redirect);
    const std::string home = userHomeDirectory();
    const auto url = platform::URL::fromString(Modules::updateModuleURL("file://~/.cache/"));
    // rfind at position 0 tests for a prefix. The home must really lie below the folder with the
    // blanks, or the checks that follow would prove nothing about them.
    ASSERT_EQ(home.rfind(redirect, 0), 0u);
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->path(), home + "/.cache/");
}

// Damage costs the entry it is in and nothing around it: module "good" keeps feature 0, which
// keeps category 0, which keeps url 0. Eight entries are damaged, two at each of the four levels,
// and each gives one line that names its key or its position in the table.
TEST_F(ModuleTable, DamagedEntriesAreLeftOutAndReportedOnce) {
    Dict noTitle = module(5, "Status", {});
    noTitle.erase("title");
    Dict badFinder = feature(1);
    badFinder["finder"] = "one";
    Dict noType = category(7, "Clean");
    noType.erase("type");
    Dict noStatus = urlEntry("file:///b");
    noStatus.erase("status");

    const Array categories{category(1, "Clean", {urlEntry("file:///a"), noStatus, PlistValue("file:///c")}), noType, PlistValue(4)};
    const Dict root{{"broken", noTitle}, {"good", module(0, "Cleaner", {feature(0, std::nullopt, categories), badFinder, PlistValue("x")})},
                    {"text", PlistValue("not a module")}};
    const auto modules = load(root);
    ASSERT_EQ(modules.size(), 1u);
    const auto& features = modules[0]->featureInfo;
    ASSERT_EQ(features.size(), 1u);
    ASSERT_EQ(features[0].categoryInfo.size(), 1u);
    ASSERT_EQ(features[0].categoryURL.size(), 1u);
    ASSERT_EQ(features[0].categoryURL[0].url.size(), 1u);
    EXPECT_EQ(features[0].categoryURL[0].url[0].url.path(), "/a");

    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 8u);
    const std::string all = joined(lines);
    for (const char* expected : {R"(module "broken": missing key "title")", R"(feature 1: key "finder" holds a string)",
                                 "feature 2: is a string, not a dictionary", R"(category 1: missing key "type")",
                                 "category 2: is an integer", R"(url 1: missing key "status")", "url 2: is a string",
                                 R"(module "text": is a string)"}) {
        EXPECT_THAT(all, HasSubstr(expected));
    }
    EXPECT_THAT(lines[0], HasSubstr("Damaged installation: " + bundle.resourcePath() + "/SweeporaFeature.plist"));

    Modules::getModule();
    EXPECT_EQ(log.lines().size(), lines.size());  // a second read reports nothing new
}

TEST_F(ModuleTable, AMissingOrWrongTableGivesNoModules) {
    // The fixture itself writes only Info.plist, so this first read finds no table.
    EXPECT_TRUE(Modules::getModule().empty());
    EXPECT_THAT(joined(log.lines()), HasSubstr("SweeporaFeature.plist: missing from " + bundle.resourcePath()));

    EXPECT_TRUE(load({}).empty());  // an empty dictionary is a table without modules, not damage
    // The module inside the array is well formed; the kind of the root alone makes the table
    // unusable.
    bundle.writePlist("SweeporaFeature.plist", PlistValue(Array{PlistValue(module(0, "Status", {}))}));
    EXPECT_TRUE(Modules::getModule().empty());
    bundle.writeFile("SweeporaFeature.plist", "<plist><dict><key>a</key>");
    EXPECT_TRUE(Modules::getModule().empty());
    const std::string all = joined(log.lines());
    EXPECT_THAT(all, HasSubstr("the root is not a dictionary"));
    EXPECT_THAT(all, HasSubstr("not a readable property list"));
}

}  // namespace
}  // namespace sweepora
