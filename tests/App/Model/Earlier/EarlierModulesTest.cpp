/*
 * Tests the earlier module table: readModules turns a property list into modules, categories and
 * locations, and the selection functions count and change ticks in the table that appModules keeps
 * for the process. The reader tests pass their arrays in directly. The EarlierSelection tests
 * share one table loaded from disk, so what one test writes into it is still there for the next. A
 * tick is 0 for off, 1 for on and -1 for mixed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Model/Earlier/EarlierModules.h"
#include "App/Model/Earlier/Services.h"
#include "App/Model/HomeDirectory.h"
#include "App/Model/TableReader.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/System/SystemLog.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

using platform::PlistValue;
using Dict = PlistValue::Dictionary;
using Array = PlistValue::Array;
using testing::HasSubstr;
namespace service = AppModuleService;

Dict location(const std::string& url, const std::string& type, int64_t checked) {
    return {{"url", url}, {"type", type}, {"checked", checked}};
}

// merge takes over only keys that entry does not have yet, so extra can add keys but cannot
// replace title, image or description.
Dict category(Dict extra = {}) {
    Dict entry{{"title", "t"}, {"image", "i"}, {"description", "d"}};
    entry.merge(extra);
    return entry;
}

Dict module(std::optional<Array> categories) {
    Dict entry{{"title", "M"}, {"image", "m"}, {"tab", "tab"}, {"description", "d"},
               {"features", Array{Dict{{"image", "f"}, {"description", "fd"}}}}};
    if (categories) entry["categories"] = *categories;
    return entry;
}

TEST(EarlierTable, CategoriesWithTheirFallbacks) {
    const std::string home = userHomeDirectory();
    const Array categories{
        category(),
        category({{"url", "file://~/Library/Caches"}, {"urls", Array{"file:///a", "file:///b"}}, {"size", 9}, {"type", "Mail"}, {"state", 1}}),
        category({{"url", location("file:///x", "Children", 1)}, {"urls", Array{"file:///a", location("file:///b", "File", 0)}}}),
        category({{"url", 5}, {"size", "big"}, {"urls", "none"}, {"type", 3}}),
    };
    // Category 3 has values of the wrong kind under url, size, urls and type; the loop below
    // expects the same defaults from it as from category 0, which lacks those keys.
    const auto modules = service::readModules(Array{module(std::nullopt), module(categories)}, "table");
    ASSERT_EQ(modules.size(), 2u);
    // A module without the key gets an empty list, not an empty optional.
    ASSERT_TRUE(modules[0].categories.has_value());
    EXPECT_TRUE(modules[0].categories->empty());
    EXPECT_EQ(modules[1].features.at(0).description, "fd");

    const auto& loaded = *modules[1].categories;
    ASSERT_EQ(loaded.size(), 4u);
    for (int i : {0, 3}) {
        EXPECT_EQ(loaded[i].url.url, "");
        EXPECT_EQ(loaded[i].url.type, "Folder");
        EXPECT_EQ(loaded[i].size, 0);
        EXPECT_EQ(loaded[i].type, "Folder");
        EXPECT_EQ(loaded[i].state, 0);
        EXPECT_TRUE(loaded[i].urls.empty());
        EXPECT_TRUE(loaded[i].files.empty());
        EXPECT_FALSE(loaded[i].finder || loaded[i].realImage);
    }
    EXPECT_EQ(loaded[1].url.url, "file://" + home + "/Library/Caches");
    ASSERT_EQ(loaded[1].urls.size(), 2u);
    EXPECT_EQ(loaded[1].urls[1].url, "file:///b");
    EXPECT_EQ(loaded[1].urls[1].type, "Folder");
    EXPECT_EQ(loaded[1].type, "Mail");
    EXPECT_EQ(loaded[1].size, 9);
    EXPECT_EQ(loaded[2].url.type, "Children");
    EXPECT_EQ(loaded[2].url.checked, 1);
    EXPECT_TRUE(loaded[2].urls.empty());  // texts and dictionaries mixed: the whole list goes
}

// An entry that lacks a required key is dropped at its own level. The bad url dictionary costs
// category 0 as a whole, but the bad element of urls costs category 1 only that element, so one
// module with one category and one location is left. The numbers in the messages are positions in
// the table: the surviving module is still called module 1.
TEST(EarlierTable, IncompleteEntriesAreLeftOutAndReported) {
    platform::SystemLog::Capture log;
    Dict noTab = module(Array{});
    noTab.erase("tab");
    Dict noChecked = location("file:///x", "Folder", 0);
    noChecked.erase("checked");
    const Array categories{category({{"url", noChecked}}), category({{"urls", Array{location("file:///a", "File", 1), noChecked}}}),
                           Dict{{"title", "only"}}};
    const auto modules = service::readModules(Array{noTab, module(categories), "text"}, "earlier.plist");
    ASSERT_EQ(modules.size(), 1u);
    ASSERT_EQ(modules[0].categories->size(), 1u);
    ASSERT_EQ(modules[0].categories->at(0).urls.size(), 1u);
    EXPECT_EQ(modules[0].categories->at(0).urls[0].url, "file:///a");

    std::string all;
    for (const auto& line : log.lines()) all += line + "\n";
    for (const char* expected : {R"(module 0: missing key "tab")", R"(module 1, category 0, url: missing key "checked")",
                                 R"(module 1, category 1, urls 1: missing key "checked")", R"(module 1, category 2: missing key "image")",
                                 "module 2: is a string, not a dictionary"}) {
        EXPECT_THAT(all, HasSubstr(expected));
    }
}

// The tick comes first and the size second, so node(1, 100) is a ticked node of 100 bytes.
FolderInfoPtr node(int64_t checked, int64_t size, std::vector<FolderInfoPtr> children = {}) {
    return FolderInfo::make({.icon = {}, .size = size, .children = std::move(children), .checked = checked, .dbNumber = {}});
}

// The table of this process, loaded from a fixture bundle: module 0 holds one category.
class EarlierSelection : public testing::Test {
protected:
    // The bundle path has to be set before the first call of appModules, which loads the table.
    // After that the table is kept, so the path can be cleared again.
    static void SetUpTestSuite() {
        static testsupport::TempDir dir;
        dir.write("E.app/Contents/Info.plist", platform::PropertyList::toBytes(Dict{{"File Name", "Sweepora"}, {"Company", "velmora"}}));
        dir.write("E.app/Contents/Resources/SweeporaModules.plist",
                  platform::PropertyList::toBytes(Array{module(Array{category()}), module(std::nullopt)}));
        platform::Bundle::setMainBundlePath(dir / "E.app");
        ASSERT_EQ(service::appModules().size(), 2u);
        platform::Bundle::setMainBundlePath({});
    }
    // The reader gave module 1 an empty list; reset leaves it with no list at all, which the cases
    // without categories need.
    void SetUp() override { service::appModules()[1].categories.reset(); }

    Category& target() { return service::appModules()[0].categories->at(0); }
};

// The ticked node adds 100 and the mixed one adds only its ticked child, 10; the mixed node itself
// is not counted. That makes 110 bytes in 2 items, which the service function gives in units of
// 1024 * 1024 bytes.
TEST_F(EarlierSelection, SizeAndNumberCountOnNodesAndOnChildrenOfMixedOnes) {
    target().files = {node(1, 100), node(-1, 0, {node(1, 10), node(0, 20)}), node(0, 50)};
    target().state = -1;
    EXPECT_EQ(service::calculateModuleSizeAndNumber(0), std::make_pair(110.0 / 1024 / 1024, int64_t(2)));
    // The earlier services' base counts the same selection in bytes.
    EXPECT_EQ(Services::calculateModuleSizeAndNumber(0), std::make_pair(int64_t(110), int64_t(2)));
    // With the category off nothing counts, although its files are still ticked.
    target().state = 0;
    EXPECT_EQ(service::calculateModuleSizeAndNumber(0), std::make_pair(0.0, int64_t(0)));
    EXPECT_EQ(Services::calculateModuleSizeAndNumber(0), std::make_pair(int64_t(0), int64_t(0)));
    EXPECT_EQ(Services::calculateModuleSizeAndNumber(1), std::make_pair(int64_t(0), int64_t(0)));
    EXPECT_EQ(Services::calculateModuleSizeAndNumber(-1), std::make_pair(int64_t(0), int64_t(0)));
    EXPECT_EQ(service::calculateModuleSizeAndNumber(1), std::make_pair(0.0, int64_t(0)));  // no categories
    EXPECT_EQ(service::calculateModuleSizeAndNumber(7), std::make_pair(0.0, int64_t(0)));
}

TEST_F(EarlierSelection, UpdateStateWorksOnTheTablesOwnCategory) {
    target().files = {node(0, 1, {node(0, 1), node(0, 1)})};
    target().state = 0;
    // The arguments are the new tick, then the module, category, file and child indexes. Without a
    // file index only the category takes the tick.
    service::updateState(1, 0, 0, std::nullopt, std::nullopt);
    EXPECT_EQ(target().state, 1);
    EXPECT_EQ(target().files[0]->checked, 0);

    // A tick on a child works upwards: children at 0 and 1 make the file -1, and a file at -1
    // makes the category -1.
    service::updateState(1, 0, 0, 0, 1);
    EXPECT_EQ(target().files[0]->children[0]->checked, 0);
    EXPECT_EQ(target().files[0]->children[1]->checked, 1);
    EXPECT_EQ(target().files[0]->checked, -1);
    EXPECT_EQ(target().state, -1);

    target().files[0]->checked = 1;
    // Index -1 names no file, so the file keeps its 1, yet the category is worked out anew from
    // its files and goes from -1 to 1.
    service::updateState(0, 0, 0, -1, 7);
    EXPECT_EQ(target().files[0]->checked, 1);
    EXPECT_EQ(target().state, 1);

    service::updateState(1, 1, 0, std::nullopt, std::nullopt);  // a module without categories
    service::updateState(1, 0, 0, 3, std::nullopt);              // no such file
    EXPECT_FALSE(service::appModules()[1].categories.has_value());
    EXPECT_EQ(target().state, 1);
}

TEST(EarlierTable, ShippedTableLoadsWhole) {
    platform::SystemLog::Capture log;
    const auto table = TableReader::readTable(testsupport::sourceDir() + "/Resources/Bundle/SweeporaModules.plist", PlistValue::Type::Array);
    ASSERT_TRUE(table.has_value());
    const auto modules = service::readModules(table->root, table->path);
    EXPECT_TRUE(log.lines().empty());
    // The status list reads modules 2 to 11. No scanner walks this table: its categories name no
    // place and tick nothing.
    ASSERT_GE(modules.size(), 12u);
    // categories is dereferenced unchecked because readModules fills it even where the key is
    // absent.
    for (const auto& module : modules)
        for (const auto& category : *module.categories) {
            EXPECT_EQ(category.url.url, "") << category.title;
            EXPECT_TRUE(category.urls.empty()) << category.title;
            EXPECT_EQ(category.state, 0) << category.title;
        }
}

// No children give 0. One mixed child is enough for -1, even when its neighbour is off.
TEST(EarlierTable, ParentStateOfNodes) {
    EXPECT_EQ(service::calculateParentState({}), 0);
    EXPECT_EQ(service::calculateParentState({node(1, 0), node(1, 0)}), 1);
    EXPECT_EQ(service::calculateParentState({node(1, 0), node(0, 0)}), -1);
    EXPECT_EQ(service::calculateParentState({node(0, 0), node(-1, 0)}), -1);
}

// Compares the two conversions with each other, not with a fixed result, so a change to one must
// be made to both.
TEST(EarlierServices, HandleStringIsTheServiceConversion) {
    for (std::string input : {"file:///tmp/My%20Folder/a%2Bb.txt", "/tmp/plain", "/tmp/100%", "/a/file:///b"})
        EXPECT_EQ(Services::handleString(input), Service::handlleStringToString(input)) << input;
}

}  // namespace
}  // namespace sweepora
