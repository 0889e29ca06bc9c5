/*
 * Runs the application junk scans over small folder trees and checks the nodes, sizes and progress
 * they give. Most tests call the folderInfo functions directly; the last goes through the module
 * scan, which reads redirected platform folders and writes its result into the shared module
 * table. The direct tests drain the main queue before they read what the callbacks collected, so
 * that progress posted there is counted.
 */
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/Earlier/ApplicationJunkService.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/App/Service/Earlier/EarlierTestSupport.h"
#include "tests/App/Service/Junk/JunkTestSupport.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace {

using namespace earliertest;
using platform::PlistValue;
using sweepora::ApplicationJunkService;
using sweepora::FolderUrl;
namespace folderInfo = sweepora::ApplicationJunkFolderInfo;
using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;

// The slash that marks a folder is added by hand, so the path given must not end in one.
std::string folderURL(const std::string& path) { return platform::URL::fileURLWithPath(path).absoluteString() + "/"; }

void writePlist(const std::string& path, const PlistValue::Dictionary& values) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // writeFile returns something that tests false on success. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    ASSERT_FALSE(platform::PropertyList::writeFile(path, PlistValue(values)));
}

TEST(EarlierApplicationJunk, MailListsTheAttachmentsOfEachAccountFolder) {
    testsupport::TempDir dir;
    // The property list names both the version folder, V9, and the accounts. A2 has no folder on
    // disk, yet it still gets its progress line and the shares still add up to 1.
    writePlist(dir / "Mail/PersistenceInfo.plist",
               {{"LastUsedVersionDirectoryName", "V9"},
                {"AccountDirectories", PlistValue::Dictionary{{"A1", "one@example.org"}, {"A2", "two@example.org"}}}});
    dir.write("Mail/V9/A1/INBOX/Attachments/7/report.pdf", "12345");
    dir.write("Mail/V9/A1/INBOX/Messages/7.emlx", "mail");
    std::vector<std::string> lines;
    float shares = 0;
    auto [nodes, size] = folderInfo::getMailInfoList(
        FolderUrl(folderURL(dir / "Mail")), [&](const std::string& line, std::int64_t) { lines.push_back(line); },
        [&](float share) { shares += share; });
    drain();
    EXPECT_THAT(names(nodes), ElementsAre("report.pdf@0"));
    // Only the attachment's 5 bytes count; the message beside it is neither listed nor measured.
    EXPECT_EQ(size, 5);
    EXPECT_THAT(lines, testing::Contains("Scanning Mail Attachments From one@example.org"));
    EXPECT_THAT(lines, testing::Contains("Scanning Mail Attachments From two@example.org"));
    EXPECT_THAT(shares, FloatNear(1.0f, 1e-5f));
}

TEST(EarlierApplicationJunk, BackupsAreNamedAndDatedByTheirInfo) {
    testsupport::TempDir dir;
    writePlist(dir / "Backup/abc/Info.plist", {{"Display Name", "Phone"}, {"Product Name", "P1"}});
    dir.write("Backup/abc/data", "123");
    // A hidden folder and one without an Info.plist give no node, but each still reports its third
    // of the progress.
    writePlist(dir / "Backup/.hidden/Info.plist", {{"Display Name", "Hidden"}});
    dir.write("Backup/plain/data", "1");
    std::vector<float> shares;
    auto [nodes, size] = folderInfo::getiTunesInfoList(FolderUrl(folderURL(dir / "Backup")), {},
                                                       [&](float share) { shares.push_back(share); });
    drain();
    EXPECT_THAT(names(nodes), ElementsAre("Phone--P1@0"));
    // The size covers the whole backup folder: 3 bytes of data plus the property list, whose
    // length is not fixed here.
    EXPECT_GT(size, 3);
    EXPECT_THAT(shares, ElementsAre(FloatNear(1.0f / 3, 1e-6f), FloatNear(1.0f / 3, 1e-6f), FloatNear(1.0f / 3, 1e-6f)));
    // A folder that does not exist gives an empty list, and empty callbacks are accepted.
    EXPECT_TRUE(folderInfo::getiTunesInfoList(FolderUrl(folderURL(dir / "none")), {}, {}).first.empty());
}

TEST(EarlierApplicationJunk, LanguagePacksOfLanguagesTheUserDoesNotUse) {
    // Fixes the user's language to English, so the result does not depend on the machine: en.lproj
    // is in use and fr.lproj is not.
    junktest::Installed world(std::make_shared<junktest::FixedWorld>(std::vector<std::string>{"en-US"}, "en_US"));
    testsupport::TempDir dir;
    dir.write("apps/Tool.app/Contents/Resources/fr.lproj/Main.strings", "bonjour");
    // A pack nested in another is no child of its own; its byte goes to the outer pack, so
    // fr.lproj measures 7 + 1 = 8.
    dir.write("apps/Tool.app/Contents/Resources/fr.lproj/de.lproj/inner", "x");
    dir.write("apps/Tool.app/Contents/Resources/en.lproj/Main.strings", "hello");
    // An empty pack is not offered, which leaves Tool.app with one child.
    std::filesystem::create_directories(dir / "apps/Tool.app/Contents/Resources/fr_CA.lproj");
    dir.write("apps/Empty.app/Contents/Resources/en.lproj/x", "e");
    // Xcode.app gives no node although it holds an unused language. Like Empty.app, it still
    // reports its share, so three apps make three thirds.
    dir.write("apps/Xcode.app/Contents/Resources/fr.lproj/x", "x");
    std::vector<std::string> lines;
    std::vector<float> shares;
    auto [nodes, size] = folderInfo::getLanguagesInfoList(
        platform::URL::fileURLWithPath(dir / "apps").absoluteString(),
        [&](const std::string& line, std::int64_t) { lines.push_back(line); },
        [&](float share) { shares.push_back(share); });
    drain();
    ASSERT_THAT(names(nodes), ElementsAre("Tool.app@0"));
    ASSERT_EQ(nodes[0]->children.size(), 1u);
    EXPECT_EQ(nodes[0]->children[0]->name, "name fr.lproj");
    EXPECT_EQ(nodes[0]->children[0]->size, 8);
    EXPECT_EQ(nodes[0]->children[0]->icon, sweepora::ImageRef::named("fr"));
    EXPECT_EQ(size, 8);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_THAT(shares, ElementsAre(FloatNear(1.0f / 3, 1e-6f), FloatNear(1.0f / 3, 1e-6f), FloatNear(1.0f / 3, 1e-6f)));
}

TEST(EarlierApplicationJunk, LanguageImageNamesFirstRuleThatHolds) {
    // The table pins what the rules return, which need not be the language's own code: Vietnamese
    // gives es and Bulgarian gives ar, letters found inside those words. Korean comes back as it
    // was given. Changing the order of the rules can change these results.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"French", "fr"}, {"zh_HK", "hk"},      {"zh_TW", "tw"}, {"zh_Hant", "cn"},    {"pt_BR", "pt"},
        {"uk", "en"},     {"Korean", "Korean"}, {"ko", "ko"},    {"Vietnamese", "es"}, {"Bulgarian", "ar"}};
    for (const auto& [name, image] : cases)
        EXPECT_EQ(ApplicationJunkService::changeLanguageBriefly(name), image) << name;
}

TEST(EarlierApplicationJunk, TheModuleScanUsesThePlatformPlacesAndLeavesOtherTypes) {
    testsupport::TempDir dir;
    // Must come before deviceBackups() is asked for and before the scan, so that both resolve
    // inside the temporary folder.
    testsupport::RedirectedPlaces places(dir / "root");
    writePlist(platform::Locations::deviceBackups() + "/abc/Info.plist", {{"Display Name", "Pad"}});
    Category other = category({node("/kept", 0)}, 0, "mail");
    installModule(ApplicationJunkService::moduleIndex, {category({}, 0, "iTunes"), other});
    bool done = false;
    ApplicationJunkService::scan({}, {}, [&] { done = true; });
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return done; }, std::chrono::seconds(5)));
    const auto& scanned = *sweepora::AppModuleService::appModules()[ApplicationJunkService::moduleIndex].categories;
    // Without a product name the node's name ends in the bare separator.
    EXPECT_THAT(names(scanned[0].files), ElementsAre("Pad--@0"));
    EXPECT_THAT(names(scanned[1].files), ElementsAre("kept@0"));
}

}  // namespace
