#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <string>

#include "App/Service/Privacy/BinaryCookies.h"
#include "App/Service/Privacy/LoginsFile.h"
#include "App/Service/Privacy/PrivacyFolderInfo.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"
#include "tests/Support/PeakMemory.h"

namespace sweepora {
namespace {

using PrivacyInfos::BowserList;

// What a hostile store may make resident at most, while a scan or a clean reads it.
constexpr long long boundBytes = 64LL << 20;

DetailInfoPtr& node(CategoryInfo& category, BowserList kind) { return category.details.at(static_cast<std::size_t>(kind)); }

void tickWhole(CategoryInfo& category, BowserList kind) {
    node(category, kind)->state = 1;
    for (auto& record : node(category, kind)->children) record->state = 1;
    category.state = -1;
}

// Whether the kind lists nothing of `store` and says why.
bool refused(CategoryInfo& category, BowserList kind, const std::string& store, DatabaseProblem problem) {
    const auto& said = TraceKind::of(node(category, kind))->problems();
    return node(category, kind)->children.empty() &&
           std::any_of(said.begin(), said.end(), [&](const TraceKind::Problem& one) {
               return one.store == store && one.problem == problem;
           });
}

// Whether the clean removed nothing and said why.
bool failed(const CleanTally& tally, DatabaseProblem problem) {
    return tally.number == 0 && tally.failures.size() == 1 && tally.failures.front().problem == problem;
}

// Whether `work` answers true within bounded memory, whatever the store holds.
void expectBounded(const std::string& what, const std::function<bool()>& work) {
    bool answered = false;
    const auto peak = testsupport::peakBytesOf([&] { answered = work(); });
    ASSERT_TRUE(peak.has_value()) << what << ": ran out of memory";
    EXPECT_LT(*peak, boundBytes) << what;
    EXPECT_TRUE(answered) << what << ": not refused with its reason";
}

void putBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift & 0xff));
}

void putLittleEndian(std::string& out, uint32_t value) {
    for (int shift = 0; shift <= 24; shift += 8) out.push_back(static_cast<char>(value >> shift & 0xff));
}

// A cookie file of the one `page`.
std::string cookieFileOf(const std::string& page) {
    std::string file = "cook";
    putBigEndian(file, 1);
    putBigEndian(file, static_cast<uint32_t>(page.size()));
    file += page;
    putBigEndian(file, 0);
    return file;
}

// A cookie file of one page whose `offsets` offsets all name its one cookie, a domain of
// `domainBytes`: read naively, each offset copies the cookie again.
std::string offsetsNamingOneCookie(uint32_t offsets, std::size_t domainBytes) {
    const BinaryCookie cookie = privacytest::cookieRecord(std::string(domainBytes, 'd'), "n", "/");
    std::string page;
    putBigEndian(page, 0x00000100u);
    putLittleEndian(page, offsets);
    for (uint32_t i = 0; i < offsets; ++i) putLittleEndian(page, 8 + 4 * offsets + 4);
    putLittleEndian(page, 0);
    page += cookie.bytes;
    return cookieFileOf(page);
}

// A cookie file whose page offsets all name one large cookie, or one of a gigabyte (sparse), is
// refused with its reason, by the scan and by a clean of what an earlier scan listed, in bounded memory.
TEST(HostileStore, ACookieFileNamingOneCookieAgainAndAgainOrOfAGigabyteIsRefusedInBoundedMemory) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> write;
        DatabaseProblem said;
    };
    const Case cases[] = {
        {"offsets naming one cookie",
         [](const std::string& path) {
             platform::FileManager::writeAtomically(path, offsetsNamingOneCookie(22000, 90 * 1024));
         },
         DatabaseProblem::Unreadable},
        {"a gigabyte",
         [](const std::string& path) {
             platform::FileManager::writeAtomically(path, offsetsNamingOneCookie(1, 10));
             std::filesystem::resize_file(path, 1LL << 30);
         },
         DatabaseProblem::TooLarge},
    };
    for (const auto& test : cases) {
        privacytest::BrowserHome home;
        const std::string folder = home.safariFolder();
        privacytest::fillSafari(folder, home.dir().write("Downloads/photo.jpg", "123"));
        const std::string path = folder + "/Cookies.binarycookies";
        auto listed = PrivacyInfos::getSafariInfoList(*PrivacyInfos::safariProfile());
        ASSERT_FALSE(node(listed, BowserList::Cookie)->children.empty());
        test.write(path);
        expectBounded(std::string(test.what) + ", scanned", [&] {
            auto category = PrivacyInfos::getSafariInfoList(*PrivacyInfos::safariProfile());
            return refused(category, BowserList::Cookie, "Cookies.binarycookies", test.said);
        });
        expectBounded(std::string(test.what) + ", cleaned", [&] {
            tickWhole(listed, BowserList::Cookie);
            return failed(PrivacyFolderInfo::cleanSafari(listed), test.said);
        });
    }
}

// The attacker who read the mend: a second record lying inside the first (each whole and well formed
// on its own) overlaps it in part, and the page is refused as well.
TEST(HostileStore, ACookieRecordInsideAnotherIsRefused) {
    const BinaryCookie inner = privacytest::cookieRecord("b.test", "n", "/");
    std::string outer(56, '\0');
    const std::string strings = std::string("a.test") + '\0' + inner.bytes + "n" + '\0' + "/" + '\0' + "v" + '\0';
    const auto put = [&](std::size_t at, std::size_t value) {
        for (int i = 0; i < 4; ++i) outer[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xff);
    };
    const std::size_t name = 56 + 7 + inner.bytes.size();
    put(0, 56 + strings.size());
    put(16, 56);
    put(20, name);
    put(24, name + 2);
    put(28, name + 4);
    outer += strings;
    const auto pageOf = [&](uint32_t secondOffset) {
        std::string page;
        putBigEndian(page, 0x00000100u);
        putLittleEndian(page, 2);
        putLittleEndian(page, 8 + 4 * 2 + 4);
        putLittleEndian(page, secondOffset);
        putLittleEndian(page, 0);
        page += outer + inner.bytes;
        return cookieFileOf(page);
    };
    const uint32_t first = 8 + 4 * 2 + 4;
    const auto apart = BinaryCookies::parse(pageOf(first + static_cast<uint32_t>(outer.size())));
    ASSERT_TRUE(apart.has_value());
    ASSERT_EQ(apart->pages.at(0).size(), 2u);
    EXPECT_EQ(apart->pages[0][0].name, "n");
    EXPECT_EQ(apart->pages[0][1].domain, "b.test");
    EXPECT_FALSE(BinaryCookies::parse(pageOf(first + 56 + 7)).has_value()) << "the inner record was read as a cookie";
}

// logins.json of a million logins (its bytes beyond the bound), or of short logins whose values are
// beyond it, is refused with its reason by the scan and by a clean of what an earlier scan listed,
// in bounded memory; the rows of a whole file were made first before.
TEST(HostileStore, LoginsOfAMillionOrOfTooManyValuesAreRefusedInBoundedMemory) {
    const auto loginsOf = [](int64_t logins, const std::string& hostname) {
        std::string text = "{\"nextId\":1,\"logins\":[";
        for (int64_t id = 1; id <= logins; ++id)
            text += (id > 1 ? ",{\"id\":" : "{\"id\":") + std::to_string(id) + hostname + "}";
        return text + "]}";
    };
    const std::pair<std::string, std::string> cases[] = {
        {"a million logins", loginsOf(1000000, ",\"hostname\":\"https://a.test\"")},
        {"short logins of too many values", loginsOf(LoginsFile::valuesAtMost / 3 + 1, "")},
    };
    for (const auto& [what, hostile] : cases) {
        privacytest::BrowserHome home;
        const std::string profile = home.firefoxProfile();
        privacytest::fillFirefox(profile, home.dir().write("Downloads/report.pdf", "0123456789"));
        auto listed = PrivacyInfos::getFireFoxInfoList(*PrivacyInfos::fireFoxProfiles());
        ASSERT_FALSE(node(listed, BowserList::Login)->children.empty());
        platform::FileManager::writeAtomically(profile + "/logins.json", hostile);
        expectBounded(what + ", scanned", [&] {
            auto category = PrivacyInfos::getFireFoxInfoList(*PrivacyInfos::fireFoxProfiles());
            return refused(category, BowserList::Login, "abcd.default-esr/logins.json", DatabaseProblem::TooLarge);
        });
        expectBounded(what + ", cleaned", [&] {
            tickWhole(listed, BowserList::Login);
            return failed(PrivacyFolderInfo::cleanFirefox(listed), DatabaseProblem::TooLarge);
        });
    }
}

// Visits of `addressBytes` long addresses (and no titles, so that the address is the title too) in a
// filled Chromium profile's History.
std::string profileWithLongAddresses(privacytest::BrowserHome& home, int visits, int addressBytes) {
    const std::string profile = home.chromiumProfile();
    privacytest::fillChromium(profile, home.dir().write("Downloads/report.pdf", "0123456789"));
    privacytest::sql(profile + "/History",
                     "with recursive n(i) as (select 1 union all select i + 1 from n where i < " + std::to_string(visits) +
                         ") insert into urls (id, url, title, last_visit_time) select 1000 + i, 'https://a.test/' || "
                         "substr(hex(zeroblob(" + std::to_string(addressBytes / 2 + 1) + ")), 1, " +
                         std::to_string(addressBytes - 15) + "), '', 13300000000000000 + i from n; insert into visits "
                         "(id, url, visit_time) select id, id, last_visit_time from urls where id > 1000;");
    return profile;
}

// An address of 40 MB is refused by SQLite before it is read, said too large, and the History's other
// kinds still list; before, it was copied from row to record to address, hundreds of megabytes.
TEST(HostileStore, AVisitOfAHugeAddressIsRefusedBeforeItIsRead) {
    privacytest::BrowserHome home;
    profileWithLongAddresses(home, 1, 40 << 20);
    expectBounded("a 40 MB address", [] {
        auto category = PrivacyInfos::getChromeInfoList(*PrivacyInfos::chromiumProfiles());
        return refused(category, BowserList::Visit, "Default/History", DatabaseProblem::TooLarge) &&
               !node(category, BowserList::Download)->children.empty();
    });
}

// Addresses just within what is read: the list keeps rows to its bound of bytes, judged before a row
// is copied, and counts the rest.
TEST(HostileStore, VisitsOfTheLongestAddressReadAreListedToTheBoundOfBytes) {
    privacytest::BrowserHome home;
    const int visits = 8;
    profileWithLongAddresses(home, visits, SQLiteUtil::valueBytesAtMost - 64);
    const auto peak = testsupport::peakBytesOf([&] {
        auto category = PrivacyInfos::getChromeInfoList(*PrivacyInfos::chromiumProfiles());
        const auto& listed = node(category, BowserList::Visit);
        EXPECT_GT(TraceKind::of(listed)->unlisted(), 0);
        EXPECT_LE((listed->children.size() - 3) * (SQLiteUtil::valueBytesAtMost - 64), PrivacyInfos::listedRowBytesAtMost)
            << "the long rows kept hold no more than the bound";
        EXPECT_EQ(static_cast<int64_t>(listed->children.size()) + TraceKind::of(listed)->unlisted(), visits + 3)
            << "the filled profile's three visits with them";
        EXPECT_TRUE(TraceKind::of(listed)->problems().empty());
    });
    ASSERT_TRUE(peak.has_value());
    EXPECT_LT(*peak, 256LL << 20);
}

// A file within both bounds, as large as they let it be, lists what a kind lists and counts the rest
// in bounded memory.
TEST(HostileStore, LoginsAtTheBoundsAreListedInBoundedMemory) {
    privacytest::BrowserHome home;
    const std::string profile = home.firefoxProfile();
    const int64_t logins = LoginsFile::valuesAtMost / 5 - 1;  // an object, two keys and their values each
    const std::string hostname = ",\"hostname\":\"https://" + std::string(LoginsFile::largestFile / logins - 40, 'h') + "\"";
    std::string text = "{\"logins\":[";
    for (int64_t id = 1; id <= logins; ++id) text += (id > 1 ? ",{\"id\":" : "{\"id\":") + std::to_string(id) + hostname + "}";
    platform::FileManager::writeAtomically(profile + "/logins.json", text + "]}");
    ASSERT_LE(text.size(), LoginsFile::largestFile);
    const auto peak = testsupport::peakBytesOf([&] {
        auto category = PrivacyInfos::getFireFoxInfoList(*PrivacyInfos::fireFoxProfiles());
        EXPECT_EQ(node(category, BowserList::Login)->children.size(), PrivacyInfos::listedRecordsAtMost);
        EXPECT_EQ(TraceKind::of(node(category, BowserList::Login))->unlisted(),
                  logins - static_cast<int64_t>(PrivacyInfos::listedRecordsAtMost));
    });
    ASSERT_TRUE(peak.has_value());
    EXPECT_LT(*peak, 256LL << 20);
}

}  // namespace
}  // namespace sweepora
