#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "App/Service/Privacy/PrivacyFolderInfo.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"

namespace sweepora {
namespace {

using PrivacyInfos::BowserList;

const DetailInfoPtr& node(const CategoryInfo& category, BowserList kind) {
    return category.details.at(static_cast<std::size_t>(kind));
}

// A Chromium History of `visits` visits, each of its own page with an address of `addressBytes`.
std::string historyOf(privacytest::BrowserHome& home, int64_t visits, int addressBytes) {
    const std::string profile = home.chromiumProfile();
    privacytest::sql(profile + "/History",
                     privacytest::chromiumHistorySchema() +
                         "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                         std::to_string(visits) +
                         ") insert into urls (id, url, title, last_visit_time) select i, 'https://a.test/' || i || '/' "
                         "|| substr(replace(hex(zeroblob(" +
                         std::to_string(addressBytes) + ")), '00', 'x'), 1, " + std::to_string(addressBytes) +
                         "), 'P', 13300000000000000 + i from n; insert into visits (id, url, visit_time) select id, id, "
                         "last_visit_time from urls;");
    return profile;
}

// A store of any size reads in bounded memory: a kind lists so many rows, or rows of so many bytes,
// and counts the rest; a clean of the whole kind removes what it listed and counted, and the next
// scan lists the rest.
TEST(PrivacyListBound, AKindListsSoManyRowsAndCountsTheRest) {
    struct Case {
        int64_t visits;
        int addressBytes;
    };
    for (const Case& test : {Case{static_cast<int64_t>(PrivacyInfos::listedRecordsAtMost) + 25, 10},
                             Case{3000, 16 << 10}}) {
        SCOPED_TRACE(test.addressBytes);
        privacytest::BrowserHome home;
        const std::string profile = historyOf(home, test.visits, test.addressBytes);
        auto category = PrivacyInfos::getChromeInfoList(*PrivacyInfos::chromiumProfiles());
        auto visits = node(category, BowserList::Visit);
        const auto listed = static_cast<int64_t>(visits->children.size());
        EXPECT_LE(listed, static_cast<int64_t>(PrivacyInfos::listedRecordsAtMost));
        EXPECT_LT(listed, test.visits);
        EXPECT_EQ(listed + TraceKind::of(visits)->unlisted(), test.visits);
        EXPECT_EQ(visits->size, 512 * listed) << "the size counts what is listed";

        visits->state = 1;
        category.state = -1;
        auto tally = PrivacyFolderInfo::cleanChrome(category);
        EXPECT_EQ(tally.number, listed);
        EXPECT_EQ(privacytest::count(profile + "/History", "visits"), test.visits - listed);
        auto again = PrivacyInfos::getChromeInfoList(*PrivacyInfos::chromiumProfiles());
        EXPECT_EQ(static_cast<int64_t>(node(again, BowserList::Visit)->children.size()) +
                      TraceKind::of(node(again, BowserList::Visit))->unlisted(),
                  test.visits - listed);
    }
}

// Readers of whole files keep to the same bound.
TEST(PrivacyListBound, TheLoginsOfAFileKeepToTheBoundToo) {
    privacytest::BrowserHome home;
    const std::string profile = home.firefoxProfile();
    nlohmann::json logins = nlohmann::json::array();
    const auto entries = static_cast<int64_t>(PrivacyInfos::listedRecordsAtMost) + 3;
    for (int64_t id = 1; id <= entries; ++id) logins.push_back({{"id", id}, {"hostname", "https://a.test"}});
    platform::FileManager::writeAtomically(profile + "/logins.json", nlohmann::json{{"logins", logins}}.dump());
    auto category = PrivacyInfos::getFireFoxInfoList(*PrivacyInfos::fireFoxProfiles());
    EXPECT_EQ(node(category, BowserList::Login)->children.size(), PrivacyInfos::listedRecordsAtMost);
    EXPECT_EQ(TraceKind::of(node(category, BowserList::Login))->unlisted(), 3);
}

}  // namespace
}  // namespace sweepora
