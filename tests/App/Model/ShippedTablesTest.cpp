/*
 * Loads the feature and settings tables from the source tree and checks what other code takes for
 * granted about them. Finders equal positions, each category has its entry of root folders at the
 * same index, and roots are absolute file URLs with the home folder already filled in. Further
 * tests fix the kinds and order of categories, which of them start ticked, and the links of the
 * brand. Any line written to the system log while a test runs fails that test.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "App/Model/AppModuleService.h"
#include "App/Model/Modules.h"
#include "App/Model/SettingInfo.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/System/SystemLog.h"
#include "tests/App/Model/FixtureBundle.h"

namespace sweepora {
namespace {

// The tables as they ship, read from the source tree through a bundle whose resources are that folder.
class ShippedTables : public testing::Test {
protected:
    test::FixtureBundle bundle;
    platform::SystemLog::Capture log;

    // Has to run before a test first asks for a table, since the tables are found through this
    // bundle.
    void SetUp() override { bundle.useResources(testsupport::sourceDir() + "/Resources/Bundle"); }
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    void TearDown() override { EXPECT_TRUE(log.lines().empty()) << log.lines().front(); }
};

// Finders run on across modules, so firstFinder is the number of features in the modules before.
// The size is asserted first because the loop indexes both lists; a mismatch leaves this helper,
// and the calling test goes on.
void expectTitles(const ModuleInfo& module, int64_t firstFinder, const std::vector<std::string>& titles) {
    ASSERT_EQ(module.featureInfo.size(), titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(module.featureInfo[i].finder, firstFinder + int64_t(i));
        EXPECT_EQ(module.featureInfo[i].title, titles[i]);
    }
}

TEST_F(ShippedTables, FeatureTableHasTheThreeModulesAndSixteenFeatures) {
    const auto& modules = Modules::modelInfo();
    // Both calls must return the same object, so a caller may keep references into the table.
    EXPECT_EQ(&modules, &Modules::modelInfo());
    ASSERT_EQ(modules.size(), 3u);
    const ModuleKind kinds[] = {ModuleKind::Status, ModuleKind::SizeAndCapacity, ModuleKind::Feature};
    for (int i = 0; i < 3; ++i) {
        // The position, the finder and the kind of a module go together: other tests reach the
        // cleaning features by index 1 and the tools by index 2.
        EXPECT_EQ(modules[i]->finder, i);
        EXPECT_EQ(modules[i]->kind, kinds[i]);
        EXPECT_TRUE(modules[i]->version == "pro" || modules[i]->version == "regular");
    }
    expectTitles(*modules[1], 0, {"System Junk", "iPhoto Junk", "Email Junk", "Similar Photo", "iTunes Junk", "Trash Bins",
                                  "Large & Old Files", "Duplicate Finder"});
    // The eight features of the module before took 0 to 7, so these run from 8 to 15.
    expectTitles(*modules[2], 8, {"Uninstaller", "Maintenance", "Privacy", "NTFS", "FileManager", "Hide", "Unarchiver", "WiFi"});
    // Positions 3 and 7 are Similar Photo and Duplicate Finder in the titles above; their kind
    // must agree with their place.
    EXPECT_EQ(modules[1]->featureInfo[3].kind, FeatureKind::Similar);
    EXPECT_EQ(modules[1]->featureInfo[7].kind, FeatureKind::Duplicate);
}

TEST_F(ShippedTables, EveryCategoryIsPairedSortedAndRootedInAbsolutePlaces) {
    for (const auto& module : Modules::modelInfo()) {
        for (const auto& feature : module->featureInfo) {
            SCOPED_TRACE(feature.title);
            // Asserted, not just expected, because the loop reads both lists with one index.
            ASSERT_EQ(feature.categoryURL.size(), feature.categoryInfo.size());
            for (std::size_t i = 0; i < feature.categoryInfo.size(); ++i) {
                const auto& category = feature.categoryInfo[i];
                // Finders are positions: the finders and the selection use them so.
                EXPECT_EQ(category.finder, int64_t(i));
                EXPECT_EQ(feature.categoryURL[i].finder, category.finder);
                const auto& roots = feature.categoryURL[i].url;
                // The junk scanners walk their categories' roots; the large-file and duplicate finders
                // walk the folder the user chose, so the table names none for them.
                if (module->kind == ModuleKind::SizeAndCapacity) {
                    // Finder 6 is Large & Old Files. The check below works both ways: these two
                    // features must name no root, and every other cleaning category must name at
                    // least one.
                    const bool walksChosenFolder = feature.finder == 6 || feature.kind == FeatureKind::Duplicate;
                    EXPECT_EQ(roots.empty(), walksChosenFolder) << category.title;
                }
                std::set<bool> deep;
                for (const auto& root : roots) {
                    EXPECT_TRUE(root.url.isFileURL());
                    EXPECT_EQ(root.url.path().substr(0, 1), "/") << root.url.absoluteString();
                    // A root still holding "~" would be taken as a folder of that name, as the
                    // file system does not expand it.
                    EXPECT_EQ(root.url.path().find('~'), std::string::npos);
                    // Collects only whether each root is of type "SystemCache", so a size of 2
                    // means that at least one root is and at least one is not.
                    deep.insert(root.type == "SystemCache");
                }
                if (category.type == CategoryKind::SystemCache) {
                    EXPECT_EQ(deep.size(), 2u) << "needs roots of both walks";
                }
            }
        }
    }
}

TEST_F(ShippedTables, FeaturesHaveTheCategoriesTheirScannersExpect) {
    // Index 1 is the cleaning module. The positions 1, 6 and 7 used below are iPhoto Junk, Large &
    // Old Files and Duplicate Finder.
    const auto& clean = Modules::modelInfo().at(1)->featureInfo;
    for (const auto& category : clean.at(1).categoryInfo) EXPECT_EQ(category.type, CategoryKind::PhotoCache);
    const std::vector<CategoryKind> bands = {CategoryKind::LargeAndOldFilesLargeThan100, CategoryKind::LargeAndOldFilesBetween5To100,
                                             CategoryKind::LargeAndOldFilesOldThan1Year, CategoryKind::LargeAndOldFilesOldThan30Days};
    std::vector<CategoryKind> found;
    for (const auto& category : clean.at(6).categoryInfo) found.push_back(category.type);
    // Compares whole lists, so the order of the bands counts as well as their presence.
    EXPECT_EQ(found, bands);
    std::vector<std::string> duplicates;
    for (const auto& category : clean.at(7).categoryInfo) duplicates.push_back(category.title);
    EXPECT_EQ(duplicates, (std::vector<std::string>{"All", "Medias", "Picutre", "Documents", "Other", "Folder", "File"}));

    const auto& maintenance = Modules::modelInfo().at(2)->featureInfo.at(1).categoryInfo;
    // Stops the test before the fixed indexes 2 to 4 could read past the end.
    ASSERT_EQ(maintenance.size(), 5u);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(maintenance[i].type, CategoryKind::Clean);
    EXPECT_EQ(maintenance[2].type, CategoryKind::Battery);
    EXPECT_EQ(maintenance[3].type, CategoryKind::Sleep);
    EXPECT_EQ(maintenance[4].type, CategoryKind::DNS);
}

TEST_F(ShippedTables, CleanerTakesOnlyWhatACarefulCleanerRemoves) {
    const auto& features = Modules::modelInfo().at(1)->featureInfo;
    const auto& junk = features.at(0);
    std::map<std::string, std::pair<int64_t, std::vector<std::string>>> categories;  // title -> state, root types
    for (std::size_t i = 0; i < junk.categoryInfo.size(); ++i)
        for (const auto& root : junk.categoryURL[i].url) {
            // The first root of a category creates its entry and later ones add to it, so the
            // types stay in table order. A category without roots gets no entry. Each one reads
            // like "StaleTemporary /tmp/".
            auto& [state, types] = categories[junk.categoryInfo[i].title];
            state = junk.categoryInfo[i].state;
            types.push_back(root.type + " " + root.url.path());
        }
    // What needs root to remove starts unticked.
    for (const char* title : {"Cache Files", "Log Files", "Crash Reports", "Language Packs"})
        EXPECT_EQ(categories[title].first, 0) << title;
    EXPECT_EQ(categories["Temporary Files"].first, 1);
    // An exact match, so an added root fails here as surely as a lost one or a changed type.
    EXPECT_EQ(categories["Temporary Files"].second,
              (std::vector<std::string>{"StaleTemporary /var/tmp/", "StaleTemporary /tmp/"}));
    EXPECT_EQ(categories["Log Files"].second,
              (std::vector<std::string>{"RotatedLogs /var/log/",
                                        "RotatedLogs " + platform::Locations::applicationSupport() + "/xorg/"}));
    // The per-user places come from the named places, so the XDG settings count.
    EXPECT_EQ(features.at(5).categoryURL.at(0).url.at(0).url.path(), platform::Locations::trash() + "/files/");
    // Index 4 is iTunes Junk and index 5, above, is Trash Bins. The expected paths are asked of
    // Locations when the test runs, so they follow the environment it runs in.
    EXPECT_EQ(features.at(4).categoryURL.at(0).url.at(0).url.path(), platform::Locations::deviceBackups() + "/");
}

TEST_F(ShippedTables, SettingsHoldTheProductNameAndTheBrandsLinks) {
    EXPECT_EQ(SettingInfo::valueOf("product_name"), "Sweepora");
    for (const char* link : {"install_link", "support_link", "home_link", "product_link", "help_link", "feedback_link",
                             "facebook_link", "ntfs-guide_link"}) {
        // The keys start with the company name, so a build under another name reads its own set of
        // links.
        const auto url = platform::URL::fromString(SettingInfo::valueOf(AppModuleService::companyName() + link));
        // Asserted because the URL is dereferenced next; the stream names the link that did not
        // parse.
        ASSERT_TRUE(url.has_value()) << link;
        EXPECT_EQ(url->scheme(), "https");
    }
    EXPECT_EQ(SettingInfo::valueOf("Select All"), "Select All");
}

}  // namespace
}  // namespace sweepora
