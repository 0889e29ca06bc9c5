/*
 * Builds small Chromium and Firefox profiles on disk, scans them into a category tree, ticks
 * records in that tree, cleans it, and checks the outcome. The order matters: a clean acts on the
 * states set in the tree it is given, so ticking comes between scan and clean. Results are checked
 * from two sides, the rows left in the database and the records left in the tree the clean
 * updated. Visits are what gets ticked, and the tests pin down which pages, counts and dependent
 * rows follow them. Some tests scan again afterwards, to show that a fresh tree agrees with the
 * cleaned one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "App/Service/Privacy/PrivacyFolderInfo.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"

namespace sweepora {
namespace {

using PrivacyInfos::BowserList;

// Ticks the visit records whose visit ids are `ids`.
void tickVisits(CategoryInfo& category, const std::vector<std::string>& ids) {
    // The enum value is the index into details. Taking a reference lets the ticks land in the
    // category that is later cleaned.
    auto& visits = category.details.at(static_cast<std::size_t>(BowserList::Visit));
    for (auto& record : visits->children)
        if (std::find(ids.begin(), ids.end(), TraceRecord::keyOf(record)->values.at(0)) != ids.end()) record->state = 1;
    // A parent's state follows from its children, so it is recomputed only after the loop has set
    // them. An id that matches no record is passed over silently here; the tally checked after the
    // clean would then fall short.
    visits->state = PrivacyFolderInfo::updateDetailStatus(visits->children);
    // Set by hand rather than derived from the details, with the same -1 whether some or all of
    // the visits were ticked.
    category.state = -1;
}

// Ticks the records of `kind` titled `titles`.
void tickTitles(CategoryInfo& category, BowserList kind, const std::vector<std::string>& titles) {
    // Matching is by title, so two records sharing a title would both be ticked; the fixtures give
    // the records picked this way distinct titles.
    auto& node = category.details.at(static_cast<std::size_t>(kind));
    for (auto& record : node->children)
        if (std::find(titles.begin(), titles.end(), record->title) != titles.end()) record->state = 1;
    node->state = PrivacyFolderInfo::updateDetailStatus(node->children);
    category.state = -1;
}

// Ticks all four visits of a history fixture and cleans: the visits go, nothing else of the list,
// and the database stays sound.
void cleanAllFourVisits(CategoryInfo& category, const std::vector<std::string>& ids,
                        const std::function<std::string(const std::string&)>& query, const std::string& visits) {
    // Works for both browsers: `query` runs SQL on the database under test, and `visits` is the
    // name of its visit table, joined into the statement as it stands. The ids must name four
    // listed visits, since the tally is compared with 4.
    tickVisits(category, ids);
    auto tally = PrivacyFolderInfo::cleanChrome(category);
    EXPECT_TRUE(tally.failures.empty());
    EXPECT_EQ(tally.number, 4) << "the visits only";
    EXPECT_EQ(query("pragma integrity_check"), "ok\n");
    EXPECT_EQ(query("select count(*) from " + visits), "0\n");
}

// Counts the records in the tree, not rows in the database, so after a clean it shows whether the
// tree was brought up to date without a new scan.
std::size_t visitRecords(CategoryInfo& category) {
    return category.details.at(static_cast<std::size_t>(BowserList::Visit))->children.size();
}

// Returns copies in list order, so a result taken before a clean can still be compared after it.
std::vector<std::string> titles(CategoryInfo& category, BowserList kind) {
    std::vector<std::string> titles;
    for (const auto& record : category.details.at(static_cast<std::size_t>(kind))->children)
        titles.push_back(record->title);
    return titles;
}

// Pages a.test (visits 10 and 11), b.test (12) and c.test (13), with what the browser hangs on b.test
// and its visit.
class ChromiumHistoryProfile {
public:
    ChromiumHistoryProfile() {
        profile = home.chromiumProfile();
        privacytest::fillChromium(profile, "/nowhere");
        // Kept as text because it is spliced into the SQL below and into an expected answer later,
        // where it must equal the time of visit 10.
        t10 = std::to_string(privacytest::chromiumTime(1700000000));
        // Most tables get a row for b.test and a twin for a.test, so a delete that reaches too far
        // shows up as a missing twin. Usage 7 hangs on segment 5, which hangs on page 2, so it can
        // be found only through the segment. Visits 11 and 12 get transition 1 to match the
        // typed_count of 1 on their pages.
        privacytest::sql(
            profile + "/History",
            "update urls set visit_count = 2, typed_count = 1 where id = 1; update urls set visit_count = 1, "
            "typed_count = 1 where id = 2; update visits set transition = 1 where id in (11, 12);"
            "insert into urls (id, url, title, visit_count, last_visit_time) values (3, 'https://c.test/', 'C', 1, " +
                t10 +
                "); insert into visits (id, url, visit_time) values (13, 3, " + t10 +
                ");"
                "insert into keyword_search_terms values (3, 2, 'puppies', 'puppies');"
                "insert into segments values (5, 'http://b.test/', 2), (6, 'http://a.test/', 1);"
                "insert into segment_usage values (7, 5, 0, 1), (8, 6, 0, 2);"
                "insert into visit_source values (12, 1), (10, 1);"
                "insert into visited_links (link_url_id, top_level_url, frame_url) values (2, 'x', 'x'), (1, 'x', 'x');"
                "insert into content_annotations (visit_id, annotation_flags, has_url_keyed_image) values (12, 0, 0);"
                "insert into context_annotations (visit_id, context_annotation_flags) values (12, 0);"
                "insert into clusters_and_visits (cluster_id, visit_id, url_for_deduping, normalized_url, "
                "url_for_display) values (1, 12, '', '', '');");
    }
    // The fixture's write takes a path relative to its folder, so the folder's path and the slash
    // after it are cut from the absolute profile path.
    void bookmark(const std::string& json) { home.dir().write(profile.substr(home.dir().path().size() + 1) + "/Bookmarks", json); }
    // Each call reads the profile anew and returns a separate tree; one scanned earlier is not
    // changed by it.
    CategoryInfo scan() { return PrivacyInfos::getChromeInfoList(*PrivacyInfos::chromiumProfiles()); }
    std::string history(const std::string& query) { return privacytest::column(profile + "/History", query); }

    privacytest::BrowserHome home;
    std::string profile, t10;
};

// The profile is kept apart from the gtest fixture so that a plain test can build a new one for
// each of its cases.
class ChromiumHistory : public ::testing::Test, public ChromiumHistoryProfile {};

// The pages left with no visit go with everything hanging on them, unless a bookmark keeps the page;
// a page that stays loses the counts and dates its removed visits gave it.
TEST_F(ChromiumHistory, PagesLeftWithoutVisitsGoWithWhatHangsOnThem) {
    // The c.test bookmark sits inside a folder within the bar, so it is found only if the reading
    // descends through nested children.
    bookmark(R"({"roots":{"bookmark_bar":{"children":[{"name":"f","type":"folder","children":[)"
             R"({"name":"C","type":"url","url":"https://c.test/"}]}],"type":"folder"},"other":{"children":[]}},"version":1})");
    auto category = scan();
    // Visit 10 stays and holds a.test. Pages b.test and c.test each lose their single visit, and
    // the bookmark is all that holds c.test.
    tickVisits(category, {"11", "12", "13"});
    tickTitles(category, BowserList::KeyWord, {"Unknown"});  // "puppies", on the untitled b.test page
    auto tally = PrivacyFolderInfo::cleanChrome(category);
    EXPECT_TRUE(tally.failures.empty());
    // Rows that go along with a page, such as segment 5 and its usage 7, are not counted.
    EXPECT_EQ(tally.number, 4) << "three visits and the term of the page that went";
    EXPECT_EQ(history("pragma integrity_check"), "ok\n");
    EXPECT_EQ(history("select id from visits order by id"), "10\n");
    // Removing visit 11 takes a.test from 2 visits to 1 and from 1 typed to 0, and its last visit
    // falls back to the time of visit 10. Page c.test stays with zeros, and b.test is gone.
    EXPECT_EQ(history("select url || ' ' || visit_count || ' ' || typed_count || ' ' || last_visit_time from urls "
                      "order by id"),
              "https://a.test/ 1 0 " + t10 + "\nhttps://c.test/ 0 0 0\n");
    EXPECT_EQ(history("select term from keyword_search_terms"), "kittens\n");
    EXPECT_EQ(history("select id from segments"), "6\n");
    EXPECT_EQ(history("select id from segment_usage"), "8\n");
    EXPECT_EQ(history("select id from visit_source"), "10\n");
    EXPECT_EQ(history("select link_url_id from visited_links"), "1\n");
    // These rows hang on visit 12 rather than on its page. Each answer ends in a newline, so the
    // three joined counts stay distinct.
    EXPECT_EQ(history("select count(*) from content_annotations") + history("select count(*) from context_annotations") +
                  history("select count(*) from clusters_and_visits"),
              "0\n0\n0\n");
    EXPECT_EQ(visitRecords(category), 1u);
    // Terms are listed under the title of their page, so the remaining "kittens" appears as "A".
    EXPECT_EQ(titles(category, BowserList::KeyWord), std::vector<std::string>{"A"});
}

// What the clean leaves of another kind keeps its page: a term left unticked, the downloads.
TEST_F(ChromiumHistory, AVisitCleanKeepsThePagesOfWhatOtherKindsStillList) {
    // The chain of download 2 ends at the very address of the b.test page, tying a listed download
    // to a page in urls.
    privacytest::sql(profile + "/History",
                     "insert into downloads_url_chains values (1, 0, 'https://a.test/f'), (2, 0, 'https://b.test/page');");
    auto category = scan();
    const auto downloads = titles(category, BowserList::Download);
    cleanAllFourVisits(category, {"10", "11", "12", "13"}, [this](const std::string& sql) { return history(sql); }, "visits");
    // Page c.test has no bookmark, term or download here, so it goes. The two that stay drop to a
    // visit_count of 0 instead of being deleted.
    EXPECT_EQ(history("select url || ' ' || visit_count from urls order by id"),
              "https://a.test/ 0\nhttps://b.test/page 0\n") << "both pages keep a term";
    EXPECT_EQ(history("select term from keyword_search_terms order by term"), "kittens\npuppies\n");
    EXPECT_EQ(titles(category, BowserList::KeyWord), (std::vector<std::string>{"A", "Unknown"}));
    EXPECT_EQ(history("select count(*) from downloads") + history("select count(*) from downloads_url_chains"),
              "2\n2\n");
    // A second scan reads what the database now holds. Had the b.test page been deleted, its term
    // or download could read differently here than in the cleaned tree.
    auto again = scan();
    EXPECT_EQ(titles(again, BowserList::KeyWord), titles(category, BowserList::KeyWord));
    EXPECT_EQ(titles(again, BowserList::Download), downloads);
    // Two downloads at 512 each, 1024 in total.
    EXPECT_EQ(again.details.at(static_cast<std::size_t>(BowserList::Download))->size, 512 * 2);
}

// Without a bookmarks file no page is kept for a bookmark; with one that cannot be read, no page is
// known to be free of one, so nothing goes and the clean says why.
TEST(ChromiumHistoryBookmarks, TheBookmarksFileDecidesWhichPagesStay) {
    // `urls` holds the addresses expected after the clean, and `records` the visits expected to
    // remain in the tree.
    struct Case {
        const char* bookmarks;  // null: no file
        const char* urls;
        std::size_t records;
    };
    for (const Case& test : {Case{nullptr, "https://a.test/\n", 1}, Case{"{not json", "https://a.test/\nhttps://b.test/page\nhttps://c.test/\n", 4}}) {
        SCOPED_TRACE(test.bookmarks ? test.bookmarks : "no bookmarks file");
        // Every case needs its own profile, because a clean changes the database.
        ChromiumHistoryProfile fresh;
        if (test.bookmarks) fresh.bookmark(test.bookmarks);
        auto category = fresh.scan();
        tickVisits(category, {"11", "12", "13"});
        tickTitles(category, BowserList::KeyWord, {"Unknown"});  // "puppies", on the untitled b.test page
        auto tally = PrivacyFolderInfo::cleanChrome(category);
        EXPECT_EQ(fresh.history("select url from urls order by id"), test.urls);
        EXPECT_EQ(visitRecords(category), test.records);
        // The failure names History, the store left as it was, although the file that could not be
        // read is the bookmarks file.
        if (test.bookmarks)
            EXPECT_EQ(tally.failures, (std::vector<CleanFailure>{{"Chromium: Default/History", DatabaseProblem::Unreadable}}));
        else
            EXPECT_TRUE(tally.failures.empty());
        EXPECT_EQ(fresh.history("pragma integrity_check"), "ok\n");
    }
}

// Pages a.test (visits 20, 21), b.test (22) with its annotations, input history, metadata and origin,
// and c.test (23), which a bookmark keeps.
class FirefoxHistory : public ::testing::Test {
protected:
    void SetUp() override {
        profile = home.firefoxProfile();
        // Visit 21 is 100 seconds later than visit 20 and gives a.test its last_visit_date.
        // Bookmark 9 points at page 3, matching that page's foreign_count of 1. The second
        // metadata row belongs to a.test but names b.test as its referrer, and the query 'bees' is
        // used by the first metadata row alone.
        privacytest::sql(
            places(), privacytest::firefoxPlacesSchema() +
                          "insert into moz_origins (id, prefix, host, frecency) values (1, 'https://', 'a.test', 10), "
                          "(2, 'https://', 'b.test', 10), (3, 'https://', 'c.test', 10);"
                          "insert into moz_places (id, url, title, visit_count, frecency, last_visit_date, "
                          "foreign_count, origin_id, guid, typed) values (1, 'https://a.test/', 'A', 2, 200, "
                          "1700000100000000, 0, 1, 'a', 1), (2, 'https://b.test/', 'B', 1, 100, 1700000000000000, 0, 2, "
                          "'b', 0), (3, 'https://c.test/', 'C', 1, 100, 1700000000000000, 1, 3, 'c', 1);"
                          "insert into moz_bookmarks (id, type, fk, parent, title, guid) values (9, 1, 3, 3, 'C', "
                          "'bm');"
                          "insert into moz_historyvisits (id, place_id, visit_date, visit_type) values (20, 1, "
                          "1700000000000000, 1), (21, 1, 1700000100000000, 1), (22, 2, 1700000000000000, 1), (23, 3, "
                          "1700000000000000, 1);"
                          "insert into moz_historyvisits_extra values (22, '{}');"
                          "insert into moz_anno_attributes values (1, 'page/note'), (2, "
                          "'downloads/destinationFileURI');"
                          "insert into moz_annos (place_id, anno_attribute_id, content) values (2, 1, 'b'), (1, 1, "
                          "'a'), (2, 2, 'file:///nowhere/b.bin');"
                          "insert into moz_inputhistory values (2, 'b', 1), (1, 'a', 1);"
                          "insert into moz_places_metadata_search_queries values (1, 'bees');"
                          "insert into moz_places_metadata (place_id, referrer_place_id, search_query_id) values (2, "
                          "null, 1), (1, 2, null);"
                          "insert into moz_places_extra values (2, '{}');");
    }
    std::string places() const { return profile + "/places.sqlite"; }
    std::string query(const std::string& sql) { return privacytest::column(places(), sql); }

    privacytest::BrowserHome home;
    std::string profile;
};

TEST_F(FirefoxHistory, PagesLeftWithoutVisitsGoWithWhatHangsOnThem) {
    auto category = PrivacyInfos::getFireFoxInfoList(*PrivacyInfos::fireFoxProfiles());
    // Asserted first because ticking by title does nothing when the title is missing. It also
    // shows that the 'page/note' annotation is not listed as a download.
    ASSERT_EQ(titles(category, BowserList::Download), std::vector<std::string>{"file:///nowhere/b.bin"});
    tickVisits(category, {"21", "22", "23"});
    tickTitles(category, BowserList::Download, {"file:///nowhere/b.bin"});
    auto tally = PrivacyFolderInfo::cleanFirefox(category);
    EXPECT_TRUE(tally.failures.empty());
    EXPECT_EQ(tally.number, 4) << "three visits and the download noted on the page that went";
    EXPECT_EQ(query("pragma integrity_check"), "ok\n");
    EXPECT_EQ(query("select id from moz_historyvisits"), "20\n");
    // ifnull is needed because joining a null with || makes the whole row null. Page a.test falls
    // back to the date of visit 20 and keeps typed at 1, while c.test, with no visit left, has no
    // date and typed 0. Both are marked for a new frecency.
    EXPECT_EQ(query("select url || ' ' || visit_count || ' ' || typed || ' ' || ifnull(last_visit_date, 'none') || "
                    "' ' || recalc_frecency from moz_places order by id"),
              "https://a.test/ 1 1 1700000000000000 1\nhttps://c.test/ 0 0 none 1\n");
    // An origin goes with its last page: b.test has none left, while the bookmarked c.test still
    // holds its own.
    EXPECT_EQ(query("select host from moz_origins order by id"), "a.test\nc.test\n");
    EXPECT_EQ(query("select content from moz_annos"), "a\n");
    EXPECT_EQ(query("select input from moz_inputhistory"), "a\n");
    // Both metadata rows go, the one of b.test and the one of a.test that names b.test as
    // referrer. The search query then has no user left and goes too.
    EXPECT_EQ(query("select count(*) from moz_places_metadata") + query("select count(*) from moz_places_extra") +
                  query("select count(*) from moz_historyvisits_extra") +
                  query("select count(*) from moz_places_metadata_search_queries"),
              "0\n0\n0\n0\n");
    EXPECT_EQ(query("select count(*) from moz_bookmarks"), "1\n");
    EXPECT_EQ(titles(category, BowserList::Download), std::vector<std::string>{});
}

// A download left unticked keeps its page with every note on it, and still reads as it did.
TEST_F(FirefoxHistory, AVisitCleanKeepsThePlacesOfDownloadsLeftUnticked) {
    auto category = PrivacyInfos::getFireFoxInfoList(*PrivacyInfos::fireFoxProfiles());
    cleanAllFourVisits(category, {"20", "21", "22", "23"}, [this](const std::string& sql) { return query(sql); },
                       "moz_historyvisits");
    // With every visit gone, the unticked download holds b.test and the bookmark holds c.test.
    // Nothing holds a.test, so its page, note and origin go.
    EXPECT_EQ(query("select url || ' ' || visit_count from moz_places order by id"),
              "https://b.test/ 0\nhttps://c.test/ 0\n");
    // The plain note 'b' survives along with the download's annotation, because it hangs on the
    // page that is kept.
    EXPECT_EQ(query("select content from moz_annos order by id"), "b\nfile:///nowhere/b.bin\n");
    EXPECT_EQ(query("select host from moz_origins order by id"), "b.test\nc.test\n");
    EXPECT_EQ(titles(category, BowserList::Download), std::vector<std::string>{"file:///nowhere/b.bin"});
    auto again = PrivacyInfos::getFireFoxInfoList(*PrivacyInfos::fireFoxProfiles());
    EXPECT_EQ(titles(again, BowserList::Download), std::vector<std::string>{"file:///nowhere/b.bin"});
    EXPECT_EQ(again.details.at(static_cast<std::size_t>(BowserList::Download))->size, 512);
}

}  // namespace
}  // namespace sweepora
