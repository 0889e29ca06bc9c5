#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "App/Service/Privacy/BinaryCookies.h"
#include "App/Service/Privacy/PrivacyFolderInfo.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"

namespace sweepora {
namespace {

using PrivacyInfos::BowserList;
using ::testing::ElementsAre;

DetailInfoPtr& node(CategoryInfo& category, BowserList kind) {
    return category.details.at(static_cast<std::size_t>(kind));
}

// Ticks the records at `positions` of a kind, or the whole kind with no positions.
void tick(CategoryInfo& category, BowserList kind, std::vector<std::size_t> positions = {}) {
    auto& kindNode = node(category, kind);
    if (positions.empty()) {
        kindNode->state = 1;
        for (auto& record : kindNode->children) record->state = 1;
    } else {
        for (auto position : positions) kindNode->children.at(position)->state = 1;
        kindNode->state = PrivacyFolderInfo::updateDetailStatus(kindNode->children);
    }
    category.state = -1;
}

std::string file(const std::string& path) { return platform::FileManager::contentsOfFile(path).value_or("<none>"); }

class ChromiumClean : public ::testing::Test {
protected:
    void SetUp() override {
        downloaded = home.dir().write("Downloads/report.pdf", "0123456789");
        profile = home.chromiumProfile();
        privacytest::fillChromium(profile, downloaded);
        category = PrivacyInfos::getChromeInfoList(*PrivacyInfos::chromiumProfiles());
    }
    privacytest::BrowserHome home;
    std::string downloaded, profile;
    CategoryInfo category;
};

TEST_F(ChromiumClean, ACookieGoesByItsOwnKeyNotByItsCreationTime) {
    tick(category, BowserList::Cookie, {1});  // a.test "one", made at the same instant as a.test "two"
    auto tally = PrivacyFolderInfo::cleanChrome(category);
    EXPECT_EQ(tally.number, 1);
    EXPECT_EQ(tally.size, 512);
    EXPECT_TRUE(tally.failures.empty());
    EXPECT_EQ(privacytest::column(profile + "/Cookies", "select name || '@' || host_key from cookies order by 1"),
              "one@b.test\ntwo@a.test\n");
    auto& cookies = node(category, BowserList::Cookie);
    ASSERT_EQ(cookies->children.size(), 2u);
    EXPECT_EQ(cookies->children[1]->findex, 1);
    EXPECT_EQ(cookies->size, 1024);
    EXPECT_EQ(cookies->state, 0);
    EXPECT_EQ(category.size, [&] {
        int64_t sum = 0;
        for (auto& kind : category.details) sum += kind->size;
        return sum;
    }());
}

TEST_F(ChromiumClean, RowsGoByTheirKeysAndOnlyRealRemovalsCount) {
    tick(category, BowserList::Visit, {1});  // visit 11
    tick(category, BowserList::Auto, {1});
    tick(category, BowserList::Login);
    tick(category, BowserList::KeyWord);
    // A row another program already removed is no longer there to count.
    privacytest::sql(profile + "/History", "delete from visits where id = 11;");
    // A term of a page the history no longer has was never listed: the whole kind leaves it.
    privacytest::sql(profile + "/History", "insert into keyword_search_terms values (4, 99, 'unlisted', 'unlisted');");
    auto tally = PrivacyFolderInfo::cleanChrome(category);
    EXPECT_EQ(tally.number, 3);
    EXPECT_EQ(privacytest::column(profile + "/History", "select id from visits order by id"), "10\n12\n");
    EXPECT_EQ(privacytest::column(profile + "/Web Data", "select value from autofill"), "me@a.test\n");
    EXPECT_EQ(privacytest::count(profile + "/Login Data", "logins"), 0);
    EXPECT_EQ(privacytest::column(profile + "/History", "select term from keyword_search_terms"), "unlisted\n");
    EXPECT_EQ(node(category, BowserList::Visit)->children.size(), 3u) << "the record of the vanished row stays";
    EXPECT_EQ(node(category, BowserList::Visit)->state, -1);
}

TEST_F(ChromiumClean, ARecordWithAnIncompleteKeyDeletesNothing) {
    auto& autofill = node(category, BowserList::Auto);
    auto& record = static_cast<TraceRecord&>(*autofill->children[0]);
    record.key.values.pop_back();  // the value column is missing
    tick(category, BowserList::Auto, {0});
    auto tally = PrivacyFolderInfo::cleanChrome(category);
    EXPECT_EQ(tally.number, 0);
    EXPECT_EQ(privacytest::count(profile + "/Web Data", "autofill"), 2);
    EXPECT_EQ(autofill->children.size(), 2u);
}

TEST_F(ChromiumClean, ALockedDatabaseKeepsItsRecordsAndSaysWhy) {
    tick(category, BowserList::Cookie);
    tick(category, BowserList::Visit, {0});
    std::string before = file(profile + "/Cookies"), historyBefore = file(profile + "/History");
    {
        privacytest::HeldDatabase cookies(profile + "/Cookies");
        privacytest::HeldDatabase history(profile + "/History");
        auto tally = PrivacyFolderInfo::cleanChrome(category);
        EXPECT_EQ(tally.number, 0);
        EXPECT_EQ(tally.size, 0);
        EXPECT_THAT(tally.failures,
                    ::testing::UnorderedElementsAre(CleanFailure{"Chromium: Default/Cookies", DatabaseProblem::Locked},
                                                    CleanFailure{"Chromium: Default/History", DatabaseProblem::Locked}));
    }
    EXPECT_EQ(file(profile + "/Cookies"), before);
    EXPECT_EQ(file(profile + "/History"), historyBefore);
    EXPECT_EQ(node(category, BowserList::Cookie)->children.size(), 3u);
    EXPECT_EQ(node(category, BowserList::Cookie)->state, 1);
    EXPECT_EQ(node(category, BowserList::Visit)->children.size(), 3u);
}

TEST_F(ChromiumClean, ADatabaseGoneSinceTheScanKeepsItsRecordsAndIsNeverMadeAgain) {
    platform::FileManager::removeItem(profile + "/Web Data");
    tick(category, BowserList::Auto);
    auto tally = PrivacyFolderInfo::cleanChrome(category);
    EXPECT_EQ(tally.number, 0);
    EXPECT_THAT(tally.failures,
                ::testing::ElementsAre(CleanFailure{"Chromium: Default/Web Data", DatabaseProblem::Missing}));
    EXPECT_EQ(node(category, BowserList::Auto)->children.size(), 2u);
    EXPECT_FALSE(platform::FileManager::fileExists(profile + "/Web Data"));
}

TEST_F(ChromiumClean, AWholeKindEmptiesItsTable) {
    tick(category, BowserList::Cookie);
    tick(category, BowserList::Download);
    auto tally = PrivacyFolderInfo::cleanChrome(category);
    EXPECT_EQ(tally.number, 5);
    EXPECT_EQ(tally.size, 5 * 512);
    EXPECT_EQ(privacytest::count(profile + "/Cookies", "cookies"), 0);
    EXPECT_EQ(privacytest::count(profile + "/History", "downloads"), 0);
    EXPECT_EQ(privacytest::count(profile + "/History", "visits"), 3);
    EXPECT_TRUE(node(category, BowserList::Cookie)->children.empty());
    EXPECT_EQ(node(category, BowserList::Cookie)->state, 1) << "an emptied kind stays ticked";
    EXPECT_TRUE(platform::FileManager::fileExists(downloaded)) << "the list of downloads is not the files";
}

TEST_F(ChromiumClean, LocalStorageGoesWithItsSideFilesBeforeAnythingIsCounted) {
    std::string storage = profile + "/Local Storage/";
    tick(category, BowserList::LocalStore);
    auto tally = PrivacyFolderInfo::cleanChrome(category);
    EXPECT_EQ(tally.number, 2);
    EXPECT_FALSE(platform::FileManager::fileExists(storage + "leveldb"));
    EXPECT_FALSE(platform::FileManager::fileExists(storage + "https_a.test_0.localstorage"));
    EXPECT_FALSE(platform::FileManager::fileExists(storage + "https_a.test_0.localstorage-journal"));
    EXPECT_TRUE(platform::FileManager::fileExists(storage));
}

TEST_F(ChromiumClean, ADownloadedFileIsRemovedOnlyAsARegularFile) {
    auto& files = node(category, BowserList::DownloadFile);
    ASSERT_EQ(files->children.size(), 1u);
    // Between the scan and the clean the file was replaced by a folder, then by a link to the home folder.
    platform::FileManager::removeItem(downloaded);
    platform::FileManager::createDirectory(downloaded);
    home.dir().write("Downloads/report.pdf/keep.txt", "keep");
    tick(category, BowserList::DownloadFile);
    auto tally = PrivacyFolderInfo::cleanChrome(category);
    EXPECT_EQ(tally.number, 0);
    EXPECT_EQ(file(downloaded + "/keep.txt"), "keep");
    EXPECT_EQ(files->children.size(), 1u);

    platform::FileManager::removeItem(downloaded);
    ASSERT_EQ(symlink(home.home().c_str(), downloaded.c_str()), 0);
    tally = PrivacyFolderInfo::cleanChrome(category);
    EXPECT_EQ(tally.number, 0);
    EXPECT_TRUE(platform::FileManager::isDirectory(home.home()));
    EXPECT_TRUE(platform::FileManager::fileExists(downloaded));
}

// A file whose look-up is refused (here: its folder is a link that loops) is not gone: it is not
// counted, and its record stays.
TEST_F(ChromiumClean, AFileThatCannotBeLookedUpIsNotCountedAsRemoved) {
    const std::string folder = home.dir().path() + "/loop";
    ASSERT_EQ(symlink(folder.c_str(), folder.c_str()), 0);
    auto& files = node(category, BowserList::DownloadFile);
    ASSERT_EQ(files->children.size(), 1u);
    static_cast<TraceRecord&>(*files->children[0]).key.file = folder + "/report.pdf";
    tick(category, BowserList::DownloadFile);
    auto tally = PrivacyFolderInfo::cleanChrome(category);
    EXPECT_EQ(tally.number, 0);
    EXPECT_EQ(files->children.size(), 1u);
}

TEST_F(ChromiumClean, ADownloadedFileThatIsStillThereGoes) {
    tick(category, BowserList::DownloadFile);
    auto tally = PrivacyFolderInfo::cleanChrome(category);
    EXPECT_EQ(tally.number, 1);
    EXPECT_EQ(tally.size, 10);
    EXPECT_FALSE(platform::FileManager::fileExists(downloaded));
}

TEST_F(ChromiumClean, AnUntickedBrowserIsLeftAlone) {
    tick(category, BowserList::Cookie);
    category.state = 0;
    auto tally = PrivacyFolderInfo::cleanChrome(category);
    EXPECT_EQ(tally.number, 0);
    EXPECT_EQ(privacytest::count(profile + "/Cookies", "cookies"), 3);
}

TEST(FirefoxClean, LoginsJsonIsRewrittenWithEverythingElseKept) {
    privacytest::BrowserHome home;
    std::string profile = home.firefoxProfile();
    privacytest::fillFirefox(profile, "/nowhere");
    auto category = PrivacyInfos::getFireFoxInfoList(*PrivacyInfos::fireFoxProfiles());
    tick(category, BowserList::Login, {0});
    tick(category, BowserList::Cookie, {1});
    tick(category, BowserList::Auto);
    auto tally = PrivacyFolderInfo::cleanFirefox(category);
    EXPECT_EQ(tally.number, 3);
    EXPECT_EQ(
        file(profile + "/logins.json"),
        R"({"nextId":9,"logins":[{"id":8,"hostname":"https://b.test","formSubmitURL":"","timeCreated":1700000100000}],"potentiallyVulnerablePasswords":[],"version":3})");
    EXPECT_EQ(privacytest::column(profile + "/cookies.sqlite", "select id from moz_cookies"), "50\n");
    EXPECT_EQ(privacytest::count(profile + "/formhistory.sqlite", "moz_formhistory"), 0);
    EXPECT_EQ(privacytest::count(profile + "/places.sqlite", "moz_annos"), 2);
    EXPECT_THAT(node(category, BowserList::Login)->children, ::testing::SizeIs(1));
}

// The downloads history is one kind of annotation among others: the whole kind takes only its rows.
TEST(FirefoxClean, AWholeDownloadsHistoryTakesOnlyTheDownloadAnnotations) {
    privacytest::BrowserHome home;
    std::string profile = home.firefoxProfile();
    privacytest::fillFirefox(profile, "/nowhere");
    auto category = PrivacyInfos::getFireFoxInfoList(*PrivacyInfos::fireFoxProfiles());
    ASSERT_THAT(node(category, BowserList::Download)->children, ::testing::SizeIs(1));
    tick(category, BowserList::Download);
    auto tally = PrivacyFolderInfo::cleanFirefox(category);
    EXPECT_EQ(tally.number, 1);
    EXPECT_EQ(privacytest::column(profile + "/places.sqlite", "select id from moz_annos"), "31\n");
}

// A login written since the scan, and one of a form the reader skips, were never listed: a whole
// kind leaves them.
TEST(FirefoxClean, AWholeLoginsKindTakesOnlyTheListedLogins) {
    privacytest::BrowserHome home;
    std::string profile = home.firefoxProfile();
    privacytest::fillFirefox(profile, "/nowhere");
    auto category = PrivacyInfos::getFireFoxInfoList(*PrivacyInfos::fireFoxProfiles());
    ASSERT_THAT(node(category, BowserList::Login)->children, ::testing::SizeIs(2));
    auto logins = nlohmann::ordered_json::parse(file(profile + "/logins.json"));
    logins["logins"].push_back({{"id", 9}, {"hostname", "https://new.test"}});
    logins["logins"].push_back({{"id", "x"}, {"hostname", "https://odd.test"}});
    ASSERT_FALSE(platform::FileManager::writeAtomically(profile + "/logins.json", logins.dump()));
    tick(category, BowserList::Login);
    auto tally = PrivacyFolderInfo::cleanFirefox(category);
    EXPECT_EQ(tally.number, 2);
    auto after = nlohmann::ordered_json::parse(file(profile + "/logins.json"));
    EXPECT_EQ(after["logins"].dump(),
              R"([{"id":9,"hostname":"https://new.test"},{"id":"x","hostname":"https://odd.test"}])");
    EXPECT_EQ(after["nextId"], 9);
    EXPECT_TRUE(node(category, BowserList::Login)->children.empty());
}

class SafariClean : public ::testing::Test {
protected:
    void SetUp() override {
        downloaded = home.dir().write("Downloads/photo.jpg", "123");
        folder = home.safariFolder();
        privacytest::fillSafari(folder, downloaded);
        category = PrivacyInfos::getSafariInfoList(*PrivacyInfos::safariProfile());
    }
    privacytest::BrowserHome home;
    std::string downloaded, folder;
    CategoryInfo category;
};

TEST_F(SafariClean, DownloadEntriesGoByTheirExactIdentifier) {
    tick(category, BowserList::Download, {0});  // "dl-1"; "dl-1-and-more" contains it and stays
    auto tally = PrivacyFolderInfo::cleanSafari(category);
    EXPECT_EQ(tally.number, 1);
    auto list = platform::PropertyList::readFile(folder + "/Downloads.plist");
    ASSERT_TRUE(list);
    const auto* entries = list->find("DownloadHistory")->asArray();
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->front().find("DownloadEntryIdentifier")->asString(), "dl-1-and-more");
    EXPECT_EQ(list->find("DownloadHistoryVersion")->asInteger(), 2);
}

TEST_F(SafariClean, AnEmptyIdentifierMatchesNothing) {
    auto list = *platform::PropertyList::readFile(folder + "/Downloads.plist");
    (*list.asDictionary())["DownloadHistory"].asArray()->push_back(
        platform::PlistValue::Dictionary{{"DownloadEntryPath", "/nowhere/no-identifier"}});
    platform::PropertyList::writeFile(folder + "/Downloads.plist", list);
    auto& record = static_cast<TraceRecord&>(*node(category, BowserList::Download)->children[0]);
    record.key.values = {""};
    tick(category, BowserList::Download, {0});
    EXPECT_EQ(PrivacyFolderInfo::cleanSafari(category).number, 0);
    EXPECT_EQ(platform::PropertyList::readFile(folder + "/Downloads.plist")->find("DownloadHistory")->asArray()->size(),
              3u);
}

TEST_F(SafariClean, CookiesGoByDomainNameAndPath) {
    tick(category, BowserList::Cookie, {1});
    EXPECT_EQ(PrivacyFolderInfo::cleanSafari(category).number, 1);
    auto cookies = BinaryCookies::parse(file(folder + "/Cookies.binarycookies"));
    ASSERT_TRUE(cookies);
    ASSERT_EQ(cookies->pages.size(), 2u);
    ASSERT_EQ(cookies->pages[0].size(), 1u);
    EXPECT_EQ(cookies->pages[0][0].name, "one");
    EXPECT_EQ(cookies->pages[1][0].domain, "b.test");
    EXPECT_THAT(cookies->trailer, ::testing::EndsWith("settings"));
}

// A whole download list takes the entries it listed and no other: one written since the scan stays,
// and one without an identifier cannot be named, stays and is not counted. The list stays binary.
TEST_F(SafariClean, AWholeDownloadListTakesOnlyTheListedEntriesInTheFilesFormat) {
    const std::string plist = folder + "/Downloads.plist";
    auto list = *platform::PropertyList::readFile(plist);
    auto& history = *(*list.asDictionary())["DownloadHistory"].asArray();
    history.push_back(platform::PlistValue::Dictionary{{"DownloadEntryPath", "/nowhere/no-identifier"}});
    ASSERT_FALSE(platform::PropertyList::writeFile(plist, list, platform::PlistFormat::Binary));
    category = PrivacyInfos::getSafariInfoList(*PrivacyInfos::safariProfile());
    ASSERT_THAT(node(category, BowserList::Download)->children, ::testing::SizeIs(3));
    history.push_back(
        platform::PlistValue::Dictionary{{"DownloadEntryPath", "/nowhere/new"}, {"DownloadEntryIdentifier", "dl-new"}});
    ASSERT_FALSE(platform::PropertyList::writeFile(plist, list, platform::PlistFormat::Binary));
    tick(category, BowserList::Download);
    EXPECT_EQ(PrivacyFolderInfo::cleanSafari(category).number, 2);
    EXPECT_THAT(node(category, BowserList::Download)->children, ::testing::SizeIs(1));
    const std::string bytes = file(plist);
    EXPECT_EQ(platform::PropertyList::formatOf(bytes), platform::PlistFormat::Binary);
    auto after = platform::PropertyList::fromBytes(bytes);
    ASSERT_TRUE(after);
    const auto* entries = after->find("DownloadHistory")->asArray();
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ(entries->at(0).find("DownloadEntryPath")->asString(), "/nowhere/no-identifier");
    EXPECT_EQ(entries->at(1).find("DownloadEntryIdentifier")->asString(), "dl-new");
    EXPECT_EQ(after->find("DownloadHistoryVersion")->asInteger(), 2);
}

// A cookie set since the scan was never listed: a whole kind leaves it, in a file that still reads.
TEST_F(SafariClean, AWholeCookieKindTakesOnlyTheListedCookies) {
    const std::string path = folder + "/Cookies.binarycookies";
    auto cookies = *BinaryCookies::parse(file(path));
    cookies.pages[1].push_back(privacytest::cookieRecord("c.test", "new", "/"));
    ASSERT_FALSE(platform::FileManager::writeAtomically(path, cookies.serialize()));
    tick(category, BowserList::Cookie);
    EXPECT_EQ(PrivacyFolderInfo::cleanSafari(category).number, 3);
    auto after = BinaryCookies::parse(file(path));
    ASSERT_TRUE(after);
    ASSERT_EQ(after->pages.size(), 1u);
    ASSERT_EQ(after->pages[0].size(), 1u);
    EXPECT_EQ(after->pages[0][0].domain, "c.test");
    EXPECT_EQ(after->pages[0][0].bytes, privacytest::cookieRecord("c.test", "new", "/").bytes);
    EXPECT_EQ(after->trailer, cookies.trailer);
}

TEST_F(SafariClean, LocalStorageFilesGoBeforeTheirRowAndMissingSideFilesCount) {
    std::string store = folder + "/LocalStorage/https_a.test_0.localstorage";
    tick(category, BowserList::LocalStore);
    EXPECT_EQ(PrivacyFolderInfo::cleanSafari(category).number, 1);  // no -shm file: counts as removed
    EXPECT_FALSE(platform::FileManager::fileExists(store));
    EXPECT_FALSE(platform::FileManager::fileExists(store + "-wal"));
    EXPECT_EQ(privacytest::count(folder + "/LocalStorage/StorageTracker.db", "origins"), 0);
}

// Every record is matched with its own row, also after a row whose stored path reads otherwise than
// the file it names.
TEST_F(SafariClean, EveryLocalStorageRecordTakesItsOwnRow) {
    const std::string first = folder + "/LocalStorage/https_b.test_0.localstorage";
    privacytest::sql(folder + "/LocalStorage/StorageTracker.db",
                     "delete from origins; insert into origins values ('https_b.test_0', 'file://" + first +
                         "'), ('https_a.test_0', '" + folder + "/LocalStorage/https_a.test_0.localstorage');");
    std::ofstream(first) << "store";
    category = PrivacyInfos::getSafariInfoList(*PrivacyInfos::safariProfile());
    ASSERT_THAT(node(category, BowserList::LocalStore)->children, ::testing::SizeIs(2));
    tick(category, BowserList::LocalStore);
    EXPECT_EQ(PrivacyFolderInfo::cleanSafari(category).number, 2);
    EXPECT_FALSE(platform::FileManager::fileExists(first));
    EXPECT_EQ(privacytest::count(folder + "/LocalStorage/StorageTracker.db", "origins"), 0);
}

TEST_F(SafariClean, AFileThatCannotGoKeepsItsRow) {
    std::string store = folder + "/LocalStorage/https_a.test_0.localstorage";
    platform::FileManager::removeItem(store);
    platform::FileManager::createDirectory(store);  // now a folder: never removed as a downloaded-like file
    tick(category, BowserList::LocalStore);
    EXPECT_EQ(PrivacyFolderInfo::cleanSafari(category).number, 0);
    EXPECT_EQ(privacytest::count(folder + "/LocalStorage/StorageTracker.db", "origins"), 1);
    EXPECT_TRUE(platform::FileManager::isDirectory(store));
}

// The second row's delete fails and rolls the first back: both files are gone already, so both
// records count as removed and leave the list, and the store is named.
TEST_F(SafariClean, FilesGoneBeforeARolledBackRowStillCountAsRemoved) {
    const std::string tracker = folder + "/LocalStorage/StorageTracker.db";
    const std::string second = folder + "/LocalStorage/https_b.test_0.localstorage";
    std::ofstream(second) << "store";
    privacytest::sql(tracker, "insert into origins values ('https_b.test_0', '" + second +
                                  "'); create trigger keep before delete on origins when old.origin = "
                                  "'https_b.test_0' begin select raise(abort, 'kept'); end;");
    category = PrivacyInfos::getSafariInfoList(*PrivacyInfos::safariProfile());
    ASSERT_THAT(node(category, BowserList::LocalStore)->children, ::testing::SizeIs(2));
    tick(category, BowserList::LocalStore);
    auto tally = PrivacyFolderInfo::cleanSafari(category);
    EXPECT_EQ(tally.number, 2);
    EXPECT_THAT(tally.failures, ::testing::ElementsAre(CleanFailure{"Safari: LocalStorage/StorageTracker.db",
                                                                    DatabaseProblem::Failed}));
    EXPECT_TRUE(node(category, BowserList::LocalStore)->children.empty());
    EXPECT_FALSE(platform::FileManager::fileExists(folder + "/LocalStorage/https_a.test_0.localstorage"));
    EXPECT_FALSE(platform::FileManager::fileExists(second));
    EXPECT_EQ(privacytest::count(tracker, "origins"), 2);
}

TEST(PrivacyCheckStates, KindAndBrowserStatesFollowTheirChildren) {
    auto records = [](std::vector<int64_t> states) {
        std::vector<DetailInfoPtr> list;
        for (auto state : states) list.push_back(DetailInfo::make({.state = state}));
        return list;
    };
    struct Case {
        std::vector<int64_t> states;
        int64_t detail, category;
    };
    for (const auto& [states, detail, browser] : std::vector<Case>{
             {{}, 1, 0}, {{1, 1}, 1, 1}, {{0, 0}, 0, 0}, {{1, 0}, -1, -1}, {{1, -1}, -1, -1}, {{2, 2}, 0, 0}}) {
        EXPECT_EQ(PrivacyFolderInfo::updateDetailStatus(records(states)), detail);
        CategoryInfo category{.state = 5, .details = records(states)};
        for (std::size_t i = 0; i < category.details.size(); ++i)
            category.details[i]->size = 100 + static_cast<int64_t>(i);
        auto updated = PrivacyFolderInfo::updateLeftCategoryState({category}).front();
        EXPECT_EQ(updated.state, browser);
        EXPECT_EQ(updated.size, states.empty() ? 0 : (states.size() == 2 ? 201 : 0));
    }
}

}  // namespace
}  // namespace sweepora
