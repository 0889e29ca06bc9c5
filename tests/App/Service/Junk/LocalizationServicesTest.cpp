/*
 * Checks which language folders and packs count as surplus for the user's languages, and how they
 * are listed for an application. The tests that ask LocalizationServices install a `FixedWorld`
 * first, because the answer depends on the preferred languages, the locale and the language chosen
 * for the application. They go from the plain list of folder names, through the packs of one
 * application, to the scan of a folder of applications. That scan answers through the main queue,
 * so its callbacks' results may be read only after `drainMain`.
 */
#include "App/Model/AppModuleService.h"
#include "App/Service/Junk/LocalizationServices.h"
#include "App/Service/Scan/Service.h"
#include "tests/App/Service/Junk/JunkTestSupport.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/UserDefaults.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace junktest {
namespace {

bool contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Underscore and hyphen both separate parts. A part that is missing stays empty and does not shift
// the others: "es_419" has a region of digits and no script, while "sr_Latn" has a script and no
// region.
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
        // With "fr-CA" preferred, the bare language and its own region stay, but another region of
        // the same language, fr_FR, is surplus. English and Base stay although the user lists
        // neither.
        Installed world(std::make_shared<FixedWorld>(std::vector<std::string>{"fr-CA"}, "fr_CA"));
        auto surplus = LocalizationServices::folders();
        for (std::string kept : {"fr.lproj", "fr_CA.lproj", "fr-CA.lproj", "en.lproj", "English.lproj", "Base.lproj"})
            EXPECT_FALSE(contains(surplus, kept)) << kept;
        // "zh_TW" leaves out the script that the world's table has in "zh_Hant_TW", and "no" is
        // not in that table at all; both are still expected as surplus.
        for (std::string gone : {"fr_FR.lproj", "fr-FR.lproj", "de.lproj", "German.lproj", "zh-Hant-TW.lproj", "zh_TW.lproj", "no.lproj"})
            EXPECT_TRUE(contains(surplus, gone)) << gone;
        auto packs = LocalizationServices::getLanguagePacks();
        EXPECT_TRUE(std::is_sorted(packs.begin(), packs.end(),
                                   [](const Language& a, const Language& b) { return a.displayName < b.displayName; }));
        // The fixed world has no display name for "de", so its entry is titled with "locale_" and
        // the identifier.
        EXPECT_TRUE(std::any_of(packs.begin(), packs.end(), [](const Language& l) { return l.displayName == "locale_de"; }));
    }
}

// The language the application shows is one its user reads, whatever the session's locale says.
TEST(LocalizationServicesTest, TheApplicationsLanguageIsOneInUse) {
    Installed world(std::make_shared<FixedWorld>(std::vector<std::string>{"fr-CA"}, "fr_CA"));
    const auto defaults = platform::UserDefaults::standard();
    // Has to come before the `set` below, which would otherwise write to preferences outside the
    // test. `rfind` with position 0 tests whether the path starts with the folder.
    ASSERT_EQ(defaults->filePath().rfind(world.root.path() + "/", 0), 0u) << "the test's own preferences";
    defaults->set(AppModuleService::languageKey(), std::string("de"));
    // German is now spared under both its folder names. The choice adds to the languages in use
    // and replaces none: fr stays, and fr_FR is surplus as before.
    const auto surplus = LocalizationServices::folders();
    for (const std::string name : {"de.lproj", "German.lproj", "fr.lproj"}) EXPECT_FALSE(contains(surplus, name)) << name;
    EXPECT_TRUE(contains(surplus, "fr_FR.lproj"));
}

// Keeps the order of the nodes, so comparisons with it check the order too.
std::vector<std::string> titles(const std::vector<DetailInfoPtr>& nodes) {
    std::vector<std::string> names;
    for (const auto& node : nodes) names.push_back(node->title);
    return names;
}

TEST(LocalizationServicesTest, OffersSurplusLanguagePacksButNeverTheLastLanguage) {
    // With "fr-FR" in use, "regions" keeps only fr-FR, since other regions of French and English
    // are surplus there. The plain "mixed" case keeps en-US beside fr.
    Installed world(std::make_shared<FixedWorld>(std::vector<std::string>{"fr-FR"}, "fr_FR"));
    struct Case {
        std::string name;
        std::vector<std::string> packs;
        std::vector<std::string> offered;
    } cases[] = {
        {"mixed", {"de", "en-US", "fr", "ja"}, {"de.pak", "ja.pak"}},
        {"regions", {"en-GB", "fr-CA", "fr-FR", "pt-BR"}, {"en-GB.pak", "fr-CA.pak", "pt-BR.pak"}},
        {"all surplus, English spared", {"de", "en-GB", "ja"}, {"de.pak", "ja.pak"}},
        {"all surplus, first spared", {"de", "ja", "zh-TW"}, {"ja.pak", "zh-TW.pak"}},
        {"one language", {"ja"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        // The content is the identifier, so sizes can be worked out from names: "en-GB.pak" has 9
        // characters, less 4 for ".pak", and its file holds 5 bytes.
        for (const std::string& pack : c.packs) dir.write("Chat/locales/" + pack + ".pak", pack);
        // Not language packs: other files of the folder, and packs outside a "locales" folder.
        dir.write("Chat/locales/de.pak.info", "info");
        dir.write("Chat/resources/de.pak", "x");
        // The application's folder is passed, not its "locales" folder; finding that one is part
        // of what is checked.
        auto [infos, nodes] = LocalizationServices::matchLanguage(platform::URL::fileURLWithPath(dir / "Chat"), 0);
        EXPECT_EQ(titles(nodes), c.offered);
        int64_t size = 0;
        for (size_t i = 0; i < nodes.size(); ++i) {
            // The index counts the offered packs from 0, without gaps for those that were spared.
            EXPECT_EQ(nodes[i]->findex, int64_t(i));
            EXPECT_EQ(nodes[i]->kind, DetailKind::File);
            EXPECT_FALSE(nodes[i]->canModify);
            EXPECT_EQ(nodes[i]->url.path(), dir / ("Chat/locales/" + nodes[i]->title));
            EXPECT_EQ(nodes[i]->size, int64_t(nodes[i]->title.size() - 4));  // each file holds its identifier
            size += nodes[i]->size;
        }
        // The totals cover the offered packs alone; for "one language" both are 0.
        EXPECT_EQ(infos.totalSize, size);
        EXPECT_EQ(infos.totalNumber, int64_t(nodes.size()));
    }
}

// The rows of the applications below `root`, with the whole result in `result` when asked.
std::vector<DetailInfoPtr> languageRows(const std::string& root, int64_t scanID, std::vector<RootResult>* result = nullptr) {
    // The callback writes to this local, so the queue has to be drained before the function
    // returns.
    std::vector<RootResult> answer;
    LocalizationServices::getLanguagesInfoList(platform::URL::fileURLWithPath(root), 0, {}, scanID, {}, {},
                                               [&](const std::vector<RootResult>& r) { answer = r; });
    scantest::drainMain();
    // An EXPECT, because ASSERT cannot leave a function that returns a value; the return below
    // therefore copes with an empty answer.
    EXPECT_EQ(answer.size(), 1u);
    if (result) *result = answer;
    return answer.empty() ? std::vector<DetailInfoPtr>{} : answer[0].details;
}

TEST(LocalizationServicesTest, FindsLanguagePacksOfVendorsApplicationsBesideLanguageFolders) {
    Installed world(std::make_shared<FixedWorld>(std::vector<std::string>{"fr-FR"}, "fr_FR"));
    testsupport::TempDir dir;
    // The spared language is settled for each "locales" folder: browser keeps fr, while mail,
    // which has no fr, keeps en-US.
    dir.write("opt/acme/browser/locales/de.pak", "1234");
    dir.write("opt/acme/browser/locales/fr.pak", "1");
    dir.write("opt/acme/mail/locales/ja.pak", "12");
    dir.write("opt/acme/mail/locales/en-US.pak", "1");
    dir.write("opt/acme/mail/locales/ko.pak", "");  // counted, but nothing to show
    dir.write("opt/acme/mail/de.lproj/a", "123");
    dir.write("opt/acme/deeper/level/locales/de.pak", "1");  // two levels down: another application's
    // The only pack of Solo is its last language, so Solo has nothing to offer and gets no row.
    dir.write("opt/Solo/locales/ja.pak", "1");

    std::vector<RootResult> result;
    const auto rows = languageRows(dir / "opt", 853, &result);
    ASSERT_EQ(rows.size(), 1u);
    const DetailInfo& acme = *rows[0];
    EXPECT_EQ(acme.title, "acme");
    // The packs of browser and mail come together in the row of acme with the language folder,
    // ordered by title.
    EXPECT_EQ(titles(acme.children), (std::vector<std::string>{"de.lproj", "de.pak", "ja.pak"}));
    EXPECT_EQ(acme.children[0]->kind, DetailKind::Folder);
    EXPECT_EQ(acme.children[1]->url.path(), dir / "opt/acme/browser/locales/de.pak");
    // A clean, the helper's too, removes only the folder or file found, never what is at its name by then.
    for (const auto& child : acme.children)
        EXPECT_EQ(child->scanned, platform::ItemIdentity::of(*platform::FileManager::resourceValues(child->url.path())))
            << child->title;
    // One more than the children shown: the empty ko.pak is in the number but has no row.
    EXPECT_EQ(acme.childrenInfos.totalNumber, 4);
    // de.lproj holds 3 bytes, browser's de.pak 4 and mail's ja.pak 2, which makes 9. The pack two
    // levels down adds nothing.
    EXPECT_EQ(acme.size, 3 + 4 + 2);
    EXPECT_EQ(result[0].info->folderSize, acme.size);
}

// A folder holding one application is the application's row, named after it.
TEST(LocalizationServicesTest, AFolderOfOneApplicationIsNamedAfterIt) {
    Installed world(std::make_shared<FixedWorld>(std::vector<std::string>{"fr-FR"}, "fr_FR"));
    testsupport::TempDir dir;
    // vendor and google each hold a single application, so the rows carry the inner names. Solo
    // holds its language folder itself and keeps its own name.
    dir.write("opt/vendor/Notes.app/Contents/Resources/de.lproj/a", "12");
    dir.write("opt/vendor/Notes.app/Contents/Resources/fr.lproj/a", "1");
    dir.write("opt/google/chrome/locales/de.pak", "1234");
    dir.write("opt/google/chrome/locales/fr.pak", "1");
    dir.write("opt/Solo/de.lproj/a", "1");
    std::vector<std::string> rows = titles(languageRows(dir / "opt", 854));
    // Sorted, so that the order of the rows plays no part in this check.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"Notes.app", "Solo", "chrome"}));
}

TEST(LocalizationServicesTest, FindsSurplusFoldersPerApplication) {
    // Only English is in use here, so the fr and de folders below are surplus.
    Installed world(std::make_shared<FixedWorld>(std::vector<std::string>{"en-US"}, "en_US"));
    testsupport::TempDir dir;
    dir.write("apps/Editor.app/Contents/Resources/fr.lproj/a", "123");
    dir.write("apps/Editor.app/Contents/Resources/de.lproj/a", "12");
    // Differs from fr.lproj only in case and is not matched: its byte is missing from the size
    // expected below.
    dir.write("apps/Editor.app/Contents/Resources/FR.lproj/a", "1");
    dir.write("apps/Editor.app/Contents/Resources/en.lproj/a", "1");
    dir.write("apps/Editor.app/Contents/Resources/Base.lproj/a", "1");
    dir.write("apps/Editor.app/Contents/Frameworks/K.framework/Resources/fr.lproj/b", "4");
    // Lies inside a folder that is offered whole, so its byte counts towards fr.lproj and it gets
    // no row of its own.
    dir.write("apps/Editor.app/Contents/Resources/fr.lproj/nested/de.lproj/c", "9");
    // Holds no bytes: the application is examined and its path reported, but it gets no row.
    dir.mkdir("apps/Empty.app/Contents/Resources/de.lproj");
    // Has a surplus folder like Editor.app, yet is expected neither among the reported paths nor
    // among the rows. The same goes for the hidden application below.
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
    // fr.lproj has 3 bytes and 1 nested, de.lproj has 2 and the framework's fr.lproj 1, together
    // 7.
    EXPECT_EQ(editor.size, (3 + 1) + 2 + 1);  // fr.lproj whole (with what it nests), de.lproj, the framework's
    EXPECT_EQ(editor.childrenInfos.totalNumber, 3);
    EXPECT_EQ(editor.children.size(), 3u);
    EXPECT_EQ(result[0].info->folderSize, editor.size);
    // The reported paths name /Applications and not the folder scanned, and they include
    // applications where nothing was found.
    EXPECT_EQ(paths, (std::vector<std::string>{"/Applications/Editor.app", "/Applications/Empty.app", "/Applications/Plain.app"}));
    // The share is reported once for the root, not once for each application.
    EXPECT_EQ(shares, std::vector<float>{0.25f});

    // An empty root gets the whole share; a suspended scan examines nothing but still answers.
    shares.clear();
    // Both lists were filled by the first scan, and the checks below compare them whole.
    result.clear();
    LocalizationServices::getLanguagesInfoList(platform::URL::fileURLWithPath(dir.mkdir("none")), 0, {}, 851, {},
                                               [&](float share) { shares.push_back(share); },
                                               [&](const std::vector<RootResult>& r) { result = r; });
    // Set before the scan starts, and under an id of its own, so the scan of the empty root with
    // 851 is not stopped by it.
    Service::ScanStatus::set(852, Service::ScanState::suspend);
    std::vector<RootResult> stopped;
    LocalizationServices::getLanguagesInfoList(platform::URL::fileURLWithPath(dir / "apps"), 0, {}, 852, {}, {},
                                               [&](const std::vector<RootResult>& r) { stopped = r; });
    // Runs the answers of both scans. The suspended one was given no share callback, so the 1.0
    // below comes from the empty root.
    scantest::drainMain();
    EXPECT_EQ(shares, std::vector<float>{1.0f});
    ASSERT_EQ(result.size(), 1u);
    EXPECT_TRUE(result[0].details.empty());
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_TRUE(stopped[0].details.empty());
}

}  // namespace
}  // namespace junktest
