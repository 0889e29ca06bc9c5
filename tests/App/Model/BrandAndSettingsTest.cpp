/*
 * Checks two sources of text: the brand keys of the main bundle's Info.plist, which are read once
 * per process and then kept, and the settings table, which is read again for each lookup. The
 * tests work on a FixtureBundle, and a capture of the system log shows what was reported. A
 * settings lookup that finds no text answers the key itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Model/AppModuleService.h"
#include "App/Model/SettingInfo.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/System/SystemLog.h"
#include "tests/App/Model/FixtureBundle.h"

namespace sweepora {
namespace {

using platform::PlistValue;
using testing::HasSubstr;

TEST(BrandKeys, ReadFromTheMainBundleOnceAndKept) {
    {
        test::FixtureBundle bundle;
        EXPECT_EQ(AppModuleService::fileName(), "Sweepora");
        EXPECT_EQ(AppModuleService::companyName(), "velmora");
    }
    // The main bundle is gone now; the keys stay what they were.
    EXPECT_EQ(AppModuleService::fileName(), "Sweepora");
    EXPECT_EQ(AppModuleService::companyName(), "velmora");
}

// infoText reads the bundle it is given, so the kept brand keys play no part here. The number 7
// and the absent key both answer nullopt, and the second request for "Missing" adds no line, so
// four requests leave two lines.
TEST(BrandKeys, AMissingOrNonTextKeyIsReportedAndNotMadeUp) {
    test::FixtureBundle fixture;
    platform::SystemLog::Capture log;
    const platform::Bundle other(fixture.otherBundle({{"File Name", "LumivexPro"}, {"Company", 7}}));

    EXPECT_EQ(AppModuleService::infoText(other, "File Name"), "LumivexPro");
    EXPECT_EQ(AppModuleService::infoText(other, "Company"), std::nullopt);
    EXPECT_EQ(AppModuleService::infoText(other, "Missing"), std::nullopt);
    EXPECT_EQ(AppModuleService::infoText(other, "Missing"), std::nullopt);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], HasSubstr("Info.plist: key \"Company\" is not a string"));
    EXPECT_THAT(lines[1], HasSubstr("Info.plist: missing key \"Missing\""));
}

class Settings : public testing::Test {
protected:
    test::FixtureBundle bundle;
    platform::SystemLog::Capture log;

    void write(PlistValue::Dictionary table) { bundle.writePlist("SweeporaSetting.plist", PlistValue(std::move(table))); }
};

TEST_F(Settings, BrandTextsOrTheKeyItself) {
    write({{"Select All", "Tick Everything"}, {" Units", "units!"}, {"Count", 3}, {"velmorahelp_link", "https://help.example/"}});
    const std::pair<const char*, const char*> cases[] = {
        {"Select All", "Tick Everything"}, {"Deselect All", "Deselect All"}, {" Units", "units!"}, {"Units", "Units"},
        {"Count", "Count"}, {"", ""}, {"velmorahelp_link", "https://help.example/"},
    };
    for (const auto& [key, answer] : cases) EXPECT_EQ(SettingInfo::valueOf(key), answer) << '"' << key << '"';
    // Four entries were written; "Count" holds the number 3, not text, and is left out without a
    // log line.
    EXPECT_EQ(SettingInfo::AllSettings().size(), 3u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Settings, EveryLookupReadsTheTableAfresh) {
    write({{"Scan", "Go"}, {"", "empty key"}});
    EXPECT_EQ(SettingInfo::valueOf("Scan"), "Go");
    EXPECT_EQ(SettingInfo::valueOf(""), "empty key");
    // The new file is seen without any reload call; a table kept from the first lookup would still
    // answer "Go".
    write({{"Scan", "Start"}});
    EXPECT_EQ(SettingInfo::valueOf("Scan"), "Start");
}

// Two lookups meet the missing file and two meet the array root, yet each kind of damage adds just
// one line.
TEST_F(Settings, AMissingTableAnswersKeysAndIsReportedOnce) {
    EXPECT_EQ(SettingInfo::valueOf("Scan"), "Scan");
    EXPECT_EQ(SettingInfo::valueOf("Stop"), "Stop");
    bundle.writePlist("SweeporaSetting.plist", PlistValue(PlistValue::Array{PlistValue("Scan")}));
    EXPECT_EQ(SettingInfo::valueOf("Scan"), "Scan");
    EXPECT_EQ(SettingInfo::valueOf("Scan"), "Scan");
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], HasSubstr("SweeporaSetting.plist: missing from"));
    EXPECT_THAT(lines[1], HasSubstr("the root is not a dictionary"));
}

}  // namespace
}  // namespace sweepora
