#include "App/Service/Junk/LocalizationServices.h"
#include "App/Service/Scan/Service.h"
#include "tests/App/Service/Junk/JunkTestSupport.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace junktest {
namespace {

bool contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

TEST(LocaleTest, ParsesIdentifiers) {
    struct Case {
        std::string id, language, script, region, variant;
    } cases[] = {
        {"fr", "fr", "", "", ""},           {"fr_CA", "fr", "", "CA", ""},
        {"zh-Hant-TW", "zh", "Hant", "TW", ""}, {"sr_Latn", "sr", "Latn", "", ""},
        {"es_419", "es", "", "419", ""},    {"ca_ES_VALENCIA", "ca", "", "ES", "VALENCIA"},
    };
    for (const Case& c : cases) {
        LocaleParts p = LocaleParts::parse(c.id);
        EXPECT_EQ(p.language, c.language) << c.id;
        EXPECT_EQ(p.script, c.script) << c.id;
        EXPECT_EQ(p.region, c.region) << c.id;
        EXPECT_EQ(p.variant, c.variant) << c.id;
    }
}

TEST(LocalizationServicesTest, SurplusFoldersFollowTheUsersLanguages) {
    {
        Installed world(std::make_shared<FixedWorld>(std::vector<std::string>{"fr-CA"}, "fr_CA"));
        auto surplus = LocalizationServices::folders();
        for (std::string kept : {"fr.lproj", "fr_CA.lproj", "fr-CA.lproj", "en.lproj", "English.lproj", "Base.lproj"})
            EXPECT_FALSE(contains(surplus, kept)) << kept;
        for (std::string gone : {"fr_FR.lproj", "fr-FR.lproj", "de.lproj", "German.lproj", "zh-Hant-TW.lproj", "zh_TW.lproj", "no.lproj"})
            EXPECT_TRUE(contains(surplus, gone)) << gone;
        auto packs = LocalizationServices::getLanguagePacks();
        EXPECT_TRUE(std::is_sorted(packs.begin(), packs.end(),
                                   [](const Language& a, const Language& b) { return a.displayName < b.displayName; }));
        EXPECT_TRUE(std::any_of(packs.begin(), packs.end(), [](const Language& l) { return l.displayName == "locale_de"; }));
    }
}

TEST(LocalizationServicesTest, FindsSurplusFoldersPerApplication) {
    Installed world(std::make_shared<FixedWorld>(std::vector<std::string>{"en-US"}, "en_US"));
    testsupport::TempDir dir;
    dir.write("apps/Editor.app/Contents/Resources/fr.lproj/a", "123");
    dir.write("apps/Editor.app/Contents/Resources/de.lproj/a", "12");
    dir.write("apps/Editor.app/Contents/Resources/FR.lproj/a", "1");
    dir.write("apps/Editor.app/Contents/Resources/en.lproj/a", "1");
    dir.write("apps/Editor.app/Contents/Resources/Base.lproj/a", "1");
    dir.write("apps/Editor.app/Contents/Frameworks/K.framework/Resources/fr.lproj/b", "4");
    dir.write("apps/Editor.app/Contents/Resources/fr.lproj/nested/de.lproj/c", "9");
    dir.mkdir("apps/Empty.app/Contents/Resources/de.lproj");
    dir.write("apps/Safari.app/Contents/Resources/fr.lproj/a", "1");
    dir.write("apps/.Hidden.app/fr.lproj/a", "1");
    dir.write("apps/Plain.app/Contents/Resources/en.lproj/a", "1");

    std::vector<std::string> paths;
    std::vector<float> shares;
    std::vector<RootResult> result;
    LocalizationServices::getLanguagesInfoList(
        platform::URL::fileURLWithPath(dir / "apps"), 0, {}, 851, [&](const std::string& p, int64_t) { paths.push_back(p); },
        [&](float share) { shares.push_back(share); }, [&](const std::vector<RootResult>& r) { result = r; });
    scantest::drainMain();

    ASSERT_EQ(result.size(), 1u);
    ASSERT_EQ(result[0].details.size(), 1u);
    const DetailInfo& editor = *result[0].details[0];
    EXPECT_EQ(editor.title, "Editor.app");
    EXPECT_EQ(editor.kind, DetailKind::Package);
    EXPECT_FALSE(editor.canModify);
    EXPECT_EQ(editor.size, (3 + 1) + 2 + 1);  // fr.lproj whole (with what it nests), de.lproj, the framework's
    EXPECT_EQ(editor.childrenInfos.totalNumber, 3);
    EXPECT_EQ(editor.children.size(), 3u);
    EXPECT_EQ(result[0].info->folderSize, editor.size);
    EXPECT_EQ(paths, (std::vector<std::string>{"/Applications/Editor.app", "/Applications/Empty.app", "/Applications/Plain.app"}));
    EXPECT_EQ(shares, std::vector<float>{0.25f});

    // An empty root gets the whole share; a suspended scan examines nothing but still answers.
    shares.clear();
    result.clear();
    LocalizationServices::getLanguagesInfoList(platform::URL::fileURLWithPath(dir.mkdir("none")), 0, {}, 851, {},
                                               [&](float share) { shares.push_back(share); },
                                               [&](const std::vector<RootResult>& r) { result = r; });
    Service::ScanStatus::set(852, Service::ScanState::suspend);
    std::vector<RootResult> stopped;
    LocalizationServices::getLanguagesInfoList(platform::URL::fileURLWithPath(dir / "apps"), 0, {}, 852, {}, {},
                                               [&](const std::vector<RootResult>& r) { stopped = r; });
    scantest::drainMain();
    EXPECT_EQ(shares, std::vector<float>{1.0f});
    ASSERT_EQ(result.size(), 1u);
    EXPECT_TRUE(result[0].details.empty());
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_TRUE(stopped[0].details.empty());
}

}  // namespace
}  // namespace junktest
