/*
 * Checks what the PrivacyInfos readers list from browser data that fixtures write into temporary
 * homes. A test fills the profiles, finds them, reads them into a CategoryInfo and then looks at
 * its kinds and records through the small helpers at the top. Beside titles, dates and sizes it
 * checks each sampled record's key, which tells a clean what to remove, and its id, which is often
 * a different value. Further tests cover the kind names, the browsers' time bases and a database
 * that is locked during the read.
 */
#include <cstring>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/Privacy/BinaryCookies.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"

namespace sweepora {
namespace {

using PrivacyInfos::BowserList;
using ::testing::ElementsAre;

// Uses the kind's enum value as an index, so a category must hold its nodes in enum order, empty
// kinds included; at() throws if one is out of range. The reference points into the category and
// is valid only as long as that lives.
const DetailInfoPtr& node(const CategoryInfo& category, BowserList kind) {
    return category.details.at(static_cast<std::size_t>(kind));
}

// Keeps the listed order, so ElementsAre on the result checks the order of the records as well as
// their titles.
std::vector<std::string> titles(const DetailInfoPtr& node) {
    std::vector<std::string> list;
    for (const auto& record : node->children) list.push_back(record->title);
    return list;
}

// A record without a key fails the expectation but yields an empty key, so the test goes on
// instead of reading through null. That key is static because the function returns a reference.
const TraceKey& keyOf(const DetailInfoPtr& record) {
    const TraceKey* key = TraceRecord::keyOf(record);
    EXPECT_NE(key, nullptr);
    static const TraceKey none;
    return key ? *key : none;
}

// Drops fractions of a second, so times stored in microseconds compare with whole Unix seconds.
std::chrono::seconds unixTime(const DetailInfoPtr& record) {
    return std::chrono::duration_cast<std::chrono::seconds>(record->date.time_since_epoch());
}

TEST(PrivacyKinds, RawValuesInTheirFixedOrder) {
    EXPECT_THAT(PrivacyInfos::allValue(),
                ElementsAre("Visit History", "Downloads History", "Downloaded Files", "Search History", "Cookies",
                            "Login History", "Auto Fill History", "HTML5 Local Storage"));
    EXPECT_EQ(PrivacyInfos::fromRawValue("Cookies"), BowserList::Cookie);
    // The lookup is exact, case included.
    EXPECT_EQ(PrivacyInfos::fromRawValue("cookies"), std::nullopt);
}

TEST(PrivacyKinds, TimeBasesOfTheBrowsers) {
    using PrivacyInfos::dateOf;
    auto seconds = [](platform::Date date) {
        return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
    };
    EXPECT_EQ(seconds(dateOf(std::to_string(privacytest::chromiumTime(1700000000)), PrivacyInfos::chromiumTime)),
              1700000000);
    EXPECT_EQ(seconds(dateOf("1700000000000000", PrivacyInfos::unixMicroseconds)), 1700000000);
    EXPECT_EQ(seconds(dateOf("1700000000", PrivacyInfos::unixSeconds)), 1700000000);
    // Safari counts seconds from the start of 2001, which is 978307200 in Unix time, so a stored 1
    // gives 978307201.
    EXPECT_EQ(seconds(dateOf("1", PrivacyInfos::safariTime)), 978307201);
    // A zero, text that is no number and a missing value all mean no date. Converted as a number,
    // a Chromium 0 would show as a date in 1601.
    for (const auto* stored : {"0", "", "none"})
        EXPECT_EQ(dateOf(std::string(stored), PrivacyInfos::chromiumTime), distantPast());
    EXPECT_EQ(dateOf(std::nullopt, PrivacyInfos::chromiumTime), distantPast());
}

TEST(PrivacyReaders, DownloadedFilesAreOnlyRegularFilesAtAbsolutePaths) {
    testsupport::TempDir dir;
    std::string file = dir.write("file.bin", "12345");
    dir.mkdir("folder");
    platform::FileManager::createDirectory(dir / "folder", true);
    std::vector<SQLRow> rows;
    // Only the first two paths qualify, as a plain path and as a file URL. The folder is no
    // regular file, the fourth path doesn't exist and the last is relative, though a file of that
    // name is in the directory.
    for (const std::string& path : {file, "file://" + file, dir / "folder", dir / "missing", std::string("file.bin")})
        rows.push_back({{"target_path", path}});
    auto list =
        PrivacyInfos::getCategoryInfoList(rows, {.cateType = BowserList::DownloadFile, .namePath = "target_path"}, {});
    ASSERT_EQ(list.records.size(), 2u);
    // Both rows name the same 5-byte file and neither is merged away, so the total is 5 + 5.
    EXPECT_EQ(list.totalSize, 10);
    EXPECT_EQ(list.records[1]->url.path(), file);
    EXPECT_EQ(list.records[1]->findex, 1);
    EXPECT_TRUE(list.records[0]->scanned.isRecorded()) << "the file as the scan saw it";
}

TEST(PrivacyReaders, ChromiumProfilesWithTheirTracesAndKeys) {
    privacytest::BrowserHome home;
    std::string downloaded = home.dir().write("Downloads/report.pdf", "0123456789");
    privacytest::fillChromium(home.chromiumProfile("Default"), downloaded);
    home.chromiumProfile("Profile 2");
    home.chromiumProfile("Profile 10");
    home.chromiumProfile("System Profile");

    auto profiles = PrivacyInfos::chromiumProfiles();
    ASSERT_TRUE(profiles);
    // Four folders were made but three count as profiles: System Profile is left out.
    ASSERT_EQ(profiles->folders.size(), 3u);
    // Plain text order would put Profile 10 before Profile 2 and leave Profile 2 in this last
    // place.
    EXPECT_THAT(profiles->folders[2], ::testing::EndsWith("/Profile 10"));
    // Chrome and Chromium are looked up separately; this home has data for Chromium alone.
    EXPECT_FALSE(PrivacyInfos::chromeProfiles());

    auto category = PrivacyInfos::getChromeInfoList(*profiles);
    EXPECT_EQ(category.title, "Chromium");
    ASSERT_EQ(category.details.size(), 8u);
    EXPECT_EQ(category.description, "");

    auto visits = node(category, BowserList::Visit);
    EXPECT_THAT(titles(visits), ElementsAre("A", "A", "https://b.test/page")) << "in the database's order";
    // A visit has no file of its own to measure, so it counts as a flat 512 bytes: 3 * 512 = 1536.
    EXPECT_EQ(visits->size, 3 * 512);
    EXPECT_EQ(visits->children[0]->kind, DetailKind::PrivacyHistory);
    EXPECT_EQ(visits->children[0]->url.absoluteString(), "https://a.test/");
    EXPECT_EQ(unixTime(visits->children[0]), std::chrono::seconds(1700000000));
    // The key holds the value that finds the row in the visits table, while the id checked below
    // is the visit's raw stored time. The two must not be swapped, as two visits may share a time.
    EXPECT_THAT(keyOf(visits->children[0]).values, ElementsAre("10"));
    EXPECT_EQ(keyOf(visits->children[0]).table, &PrivacyInfos::tables::chromeVisits);
    EXPECT_EQ(visits->children[0]->id, std::to_string(privacytest::chromiumTime(1700000000)));

    EXPECT_EQ(node(category, BowserList::Download)->children.size(), 2u);
    auto files = node(category, BowserList::DownloadFile);
    ASSERT_EQ(files->children.size(), 1u);
    EXPECT_EQ(files->children[0]->title, "report.pdf");
    // A downloaded file counts with its real size, the 10 bytes written above, not with the flat
    // 512 of a database row.
    EXPECT_EQ(files->size, 10);

    auto search = node(category, BowserList::KeyWord);
    EXPECT_THAT(titles(search), ElementsAre("A")) << "its page's title";
    // A search needs two values to name its row, where a visit needs one.
    EXPECT_THAT(keyOf(search->children[0]).values, ElementsAre("3", "1"));

    auto cookies = node(category, BowserList::Cookie);
    EXPECT_THAT(titles(cookies), ElementsAre("b.test", "a.test", "a.test"));
    // The two a.test cookies share a host, so the key takes host, name and path together; the host
    // alone would match both.
    EXPECT_THAT(keyOf(cookies->children[1]).values, ElementsAre("a.test", "one", "/"));
    EXPECT_EQ(cookies->children[1]->id, std::to_string(privacytest::chromiumTime(1700000000)));
    EXPECT_EQ(search->children[0]->id, "1");

    auto logins = node(category, BowserList::Login);
    ASSERT_EQ(logins->children.size(), 1u);
    EXPECT_EQ(logins->children[0]->title, "https://a.test/");
    EXPECT_THAT(keyOf(logins->children[0]).values, ElementsAre("1"));
    // The id joins its parts with commas and the last part has a comma itself, so it can't be
    // split back into columns. The row is found by the key, here 1.
    EXPECT_EQ(logins->children[0]->id, "https://a.test/login,https://a.test/,me, myself");
    // The copy holds the same row with the same key value, so only the key's location tells which
    // of the two files a login came from.
    platform::FileManager::copyItem(profiles->folders[0] + "/Login Data",
                                    profiles->folders[0] + "/Login Data For Account");
    auto withAccount = PrivacyInfos::getChromeInfoList(*profiles);
    ASSERT_EQ(node(withAccount, BowserList::Login)->children.size(), 2u);
    EXPECT_THAT(keyOf(node(withAccount, BowserList::Login)->children[1]).location.str(),
                ::testing::EndsWith("/Login Data For Account"));

    auto autofill = node(category, BowserList::Auto);
    EXPECT_THAT(keyOf(autofill->children[1]).values, ElementsAre("email", "other@b.test"));
    EXPECT_EQ(autofill->children[1]->id, "email,other@b.test");
    EXPECT_EQ(unixTime(autofill->children[1]), std::chrono::seconds(1700000100));

    auto storage = node(category, BowserList::LocalStore);
    // The leveldb folder is one record, sized by what is on disk.
    EXPECT_THAT(titles(storage), ElementsAre("https_a.test_0.localstorage", "leveldb"));
    EXPECT_EQ(storage->children[1]->size, 5);
}

TEST(PrivacyReaders, CurrentChromiumKeepsCookiesUnderNetworkAndNamesAreFoundInAnyCase) {
    privacytest::BrowserHome home;
    std::string profile = home.chromiumProfile();
    platform::FileManager::createDirectory(profile + "/Network");
    // Cookies are written under Network and not in the profile folder itself, so the title found
    // below can only come from there.
    privacytest::sql(profile + "/Network/Cookies",
                     std::string(privacytest::chromiumCookiesSchema) +
                         "insert into cookies values (1, 'n.test', '', 'c', 'v', x'', '/', 0, "
                         "0, 0, 0, 0, 1, 1, 0, 2, 443, 0, 0, 0);");
    privacytest::sql(profile + "/login data", std::string(privacytest::chromiumLoginDataSchema) +
                                                  "insert into logins (origin_url, signon_realm, date_created, "
                                                  "blacklisted_by_user, scheme) values ('o', 'realm', 0, 0, 0);");
    auto category = PrivacyInfos::getChromeInfoList(*PrivacyInfos::chromiumProfiles());
    EXPECT_THAT(titles(node(category, BowserList::Cookie)), ElementsAre("n.test"));
    // The title is the sign-on realm, not the origin 'o'.
    EXPECT_THAT(titles(node(category, BowserList::Login)), ElementsAre("realm"));
    EXPECT_EQ(node(category, BowserList::Login)->children[0]->date, distantPast());
    // Reading must not leave files behind: a plain sqlite3_open followed by a write would create
    // the missing database.
    EXPECT_FALSE(platform::FileManager::fileExists(profile + "/History"));
}

// Every kind the held database gives says so, by store and reason; the others read as ever.
TEST(PrivacyReaders, ALockedDatabaseIsNamedOnItsKinds) {
    privacytest::BrowserHome home;
    std::string profile = home.chromiumProfile();
    privacytest::fillChromium(profile, "/nowhere");
    privacytest::HeldDatabase browser(profile + "/History");
    auto category = PrivacyInfos::getChromeInfoList(*PrivacyInfos::chromiumProfiles());
    // The problem is reported on the kinds it concerns, not in the category's description.
    EXPECT_EQ(category.description, "");
    // These four kinds come from the one History file, so a single lock empties them all, and each
    // carries its own copy of the problem.
    for (auto kind : {BowserList::Visit, BowserList::Download, BowserList::DownloadFile, BowserList::KeyWord}) {
        EXPECT_TRUE(node(category, kind)->children.empty());
        const auto& problems = TraceKind::of(node(category, kind))->problems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].store, "Default/History");
        EXPECT_EQ(problems[0].problem, DatabaseProblem::Locked);
        EXPECT_TRUE(problems[0].lock) << "the lock of the profile whose browser holds it";
    }
    // Cookies have a database of their own, which nobody holds.
    EXPECT_EQ(node(category, BowserList::Cookie)->children.size(), 3u);
    EXPECT_TRUE(TraceKind::of(node(category, BowserList::Cookie))->problems().empty());
}

TEST(PrivacyReaders, FirefoxProfilesFromProfilesIni) {
    privacytest::BrowserHome home;
    std::string downloaded = home.dir().write("Downloads/song.ogg", "12345678");
    privacytest::fillFirefox(home.firefoxProfile("abcd.default-esr"), downloaded);
    // The space in the folder name must come through the parsing of profiles.ini unchanged.
    home.firefoxProfile("with space.other");

    auto profiles = PrivacyInfos::fireFoxProfiles();
    ASSERT_TRUE(profiles);
    ASSERT_EQ(profiles->folders.size(), 2u);
    EXPECT_THAT(profiles->folders[1], ::testing::EndsWith("/with space.other"));

    auto category = PrivacyInfos::getFireFoxInfoList(*profiles);
    auto visits = node(category, BowserList::Visit);
    ASSERT_EQ(visits->children.size(), 2u);
    EXPECT_THAT(keyOf(visits->children[0]).values, ElementsAre("21"));
    EXPECT_EQ(unixTime(visits->children[1]), std::chrono::seconds(1700000000));

    EXPECT_EQ(node(category, BowserList::Download)->children.size(), 1u);
    EXPECT_THAT(titles(node(category, BowserList::DownloadFile)), ElementsAre("song.ogg"));
    EXPECT_THAT(titles(node(category, BowserList::KeyWord)), ElementsAre("k"));
    EXPECT_THAT(titles(node(category, BowserList::Cookie)), ElementsAre("a.test", "b.test"));
    EXPECT_THAT(titles(node(category, BowserList::Auto)), ElementsAre("searchbar-history"));
    EXPECT_EQ(node(category, BowserList::Auto)->children[0]->id, "60,60");
    // A Firefox visit uses its key value as the id too, where a Chromium visit uses its time.
    EXPECT_EQ(visits->children[0]->id, "21");

    auto logins = node(category, BowserList::Login);
    EXPECT_THAT(titles(logins), ElementsAre("https://a.test/login", "https://b.test"));
    // Firefox logins are entries of a JSON file, not rows of a table, so the key has its own store
    // type and carries the entry's id.
    EXPECT_EQ(keyOf(logins->children[1]).store, TraceStore::LoginEntry);
    EXPECT_THAT(keyOf(logins->children[1]).values, ElementsAre("8"));
    EXPECT_EQ(unixTime(logins->children[0]), std::chrono::seconds(1700000000));

    EXPECT_THAT(titles(node(category, BowserList::LocalStore)), ElementsAre("https+++a.test"));
    EXPECT_EQ(node(category, BowserList::LocalStore)->size, 4);
}

TEST(PrivacyReaders, SafariFilesInTheirFormats) {
    privacytest::BrowserHome home;
    std::string downloaded = home.dir().write("Downloads/photo.jpg", "123");
    privacytest::fillSafari(home.safariFolder(), downloaded);

    auto category = PrivacyInfos::getSafariInfoList(*PrivacyInfos::safariProfile());
    auto visits = node(category, BowserList::Visit);
    EXPECT_THAT(titles(visits), ElementsAre("https://a.test/", "A"));
    // One second after the start of 2001, by Safari's time base.
    EXPECT_EQ(unixTime(visits->children[0]), std::chrono::seconds(978307201));
    EXPECT_EQ(visits->children[1]->date, distantPast());

    auto history = node(category, BowserList::Download);
    EXPECT_EQ(history->children.size(), 2u);
    EXPECT_THAT(keyOf(history->children[0]).values, ElementsAre("dl-1"));
    EXPECT_EQ(history->children[0]->description.str(), "");
    // The title is the whole path here; the Chromium and Firefox readers show just the file name.
    EXPECT_THAT(titles(node(category, BowserList::DownloadFile)), ElementsAre(downloaded));

    auto storage = node(category, BowserList::LocalStore);
    ASSERT_EQ(storage->children.size(), 1u);
    // This key covers two things, the storage file and the row that goes with it; its value names
    // the row.
    EXPECT_EQ(keyOf(storage->children[0]).store, TraceStore::FileAndRow);
    EXPECT_THAT(keyOf(storage->children[0]).values, ElementsAre("https_a.test_0"));

    auto cookies = node(category, BowserList::Cookie);
    EXPECT_THAT(titles(cookies), ElementsAre("a.test", "a.test", "b.test"));
    EXPECT_THAT(keyOf(cookies->children[1]).values, ElementsAre("a.test", "two", "/"));
    EXPECT_EQ(cookies->children[1]->id, "") << "no expiry";
    EXPECT_EQ(cookies->children[1]->date, distantPast());
    EXPECT_EQ(visits->children[0]->id, keyOf(visits->children[0]).values.at(0));

    // A cookie is dated by its expiry, not by when it was made.
    auto expiring = privacytest::cookieRecord("c.test", "x", "/");
    // Copies the eight bytes of the double in the host's byte order, whatever the alignment of the
    // offset. Nothing checks the range, so the offset must leave eight bytes within the record.
    auto putDouble = [&](std::size_t at, double value) { std::memcpy(expiring.bytes.data() + at, &value, sizeof value); };
    putDouble(40, 10);  // expires 10 s after 2001
    putDouble(48, 5);   // made 5 s after 2001
    BinaryCookies file;
    file.pages = {{expiring}};
    // Replaces the fixture's cookie file, so exactly one cookie may be listed afterwards.
    ASSERT_FALSE(platform::FileManager::writeAtomically(home.safariFolder() + "/Cookies.binarycookies", file.serialize()));
    // auto copies the pointer out of the temporary category, which is gone after this statement; a
    // reference would dangle.
    auto again = node(PrivacyInfos::getSafariInfoList(*PrivacyInfos::safariProfile()), BowserList::Cookie);
    ASSERT_EQ(again->children.size(), 1u);
    // 978307200 + 10. Had the reader taken the creation time, this would be 978307205, which is
    // why the two values differ.
    EXPECT_EQ(unixTime(again->children[0]), std::chrono::seconds(978307210));
    // The id is the expiry written out as UTC text.
    EXPECT_EQ(again->children[0]->id, "2001-01-01 00:00:10 +0000");
}

}  // namespace
}  // namespace sweepora
