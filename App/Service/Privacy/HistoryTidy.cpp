/*
 * Clears out of a Chromium or Firefox history database what hung on visits that were just deleted.
 * begin() makes temp.removed_visits, the caller runs noteVisit ahead of each visit's deletion, and
 * finish then leads to finishChromium or finishFirefox. Both gather the pages left without a visit
 * in temp.gone_pages, take out those a kept row names, and pass an ordered list of statements to
 * run(). The temp tables carry the state between these calls, so one connection must serve them
 * all. No transaction is opened or ended here: a returned problem leaves the rollback to the
 * caller.
 */
#include "App/Service/Privacy/HistoryTidy.h"

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "App/Service/Privacy/PrivacyInfos.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"

namespace sweepora {

namespace {

// One statement of a tidy, run only where its table exists: older profiles lack some of them.
struct Step {
    const char* table;  // null: always run
    const char* sql;
    // A query of the rows of a listed kind about to go, by that kind's key columns; else a statement.
    const TraceTable* listed = nullptr;
};

// Empty means no such table or a failed query, which run() tells apart by lastError(). Temp tables
// are not listed in sqlite_master, so steps that need only those carry a null table.
bool tableExists(SQLiteUtil& connection, const char* table) {
    auto rows = connection.queryDBData("select 1 from sqlite_master where type = 'table' and name = ?", {std::string(table)});
    return !rows.empty();
}

// Runs the steps in order and stops at the first problem. What earlier steps changed stays in the
// open transaction until the caller rolls it back.
std::optional<DatabaseProblem> run(SQLiteUtil& connection, const std::vector<Step>& steps,
                                   std::vector<HistoryTidy::GoneRow>& gone) {
    for (const auto& step : steps) {
        if (step.table && !tableExists(connection, step.table)) {
            // Without this check a failed lookup would pass for a missing table, and the step
            // would be skipped as if it had nothing to do.
            if (connection.lastError()) return connection.lastError();
            continue;
        }
        if (!step.listed) {
            // Only a missing result is a failure. A statement that matched no rows yields a count
            // of 0 and the steps go on.
            if (!connection.execSQL(step.sql)) return connection.lastError().value_or(DatabaseProblem::Failed);
            continue;
        }
        connection.eachRow(step.sql, {}, [&](const SQLRow& row) {
            HistoryTidy::GoneRow named{step.listed, {}};
            for (const char* column : step.listed->keyColumns) {
                auto found = row.find(column);
                // Ends this row's callback only. A row with a null or absent key column cannot be
                // named by its full key, so it is not reported.
                if (found == row.end() || !found->second) return;
                named.values.push_back(*found->second);
            }
            gone.push_back(std::move(named));
        });
        // Rows read before the failure are already in `gone`; removeRows returns on the problem
        // without using them.
        if (connection.lastError()) return connection.lastError();
    }
    return std::nullopt;
}

// Notes in temp.kept_rows the `kept` rows of `table` in `database`, by its key columns (typeless, so
// each compares as the browser's column does).
std::optional<DatabaseProblem> noteKept(SQLiteUtil& connection, const std::string& database,
                                        const std::set<RowName>& kept, const TraceTable& table) {
    // Key columns a and b give "a, b" and "?, ?". The steps refer to kept_rows by these column
    // names, so a change to the table's key columns must be matched in their SQL.
    std::string columns, marks;
    for (const char* column : table.keyColumns) {
        columns += std::string(columns.empty() ? "" : ", ") + column;
        marks += marks.empty() ? "?" : ", ?";
    }
    // Made even when no row is kept, since the steps name the table regardless; empty, it spares
    // no page. A second call on the same connection would fail here because the table exists.
    if (!connection.execSQL("create temp table kept_rows(" + columns + ")"))
        return connection.lastError().value_or(DatabaseProblem::Failed);
    const std::string insert = "insert into temp.kept_rows values (" + marks + ")";
    // The set is ordered by database, then table: this one's rows stand together from the first.
    for (auto row = kept.lower_bound({database, &table, {}});
         row != kept.end() && std::get<0>(*row) == database && std::get<1>(*row) == &table; ++row) {
        const auto& values = std::get<2>(*row);
        // The key values are strings. Text "42" in a typeless column still equals 42 in an integer
        // column, because SQLite applies the numeric affinity to the text side.
        if (!connection.execSQL(insert, std::vector<SQLValue>(values.begin(), values.end())))
            return connection.lastError().value_or(DatabaseProblem::Failed);
    }
    return std::nullopt;
}

// Walks every nested object and array instead of known folder names, so a bookmark at any depth is
// found. Any string under a "url" key counts, which can only keep more pages, not fewer.
void collectBookmarks(const nlohmann::json& node, std::set<std::string>& urls) {
    if (node.is_array()) {
        for (const auto& child : node) collectBookmarks(child, urls);
        return;
    }
    if (!node.is_object()) return;
    auto url = node.find("url");
    if (url != node.end() && url->is_string()) urls.insert(url->get<std::string>());
    for (const auto& [key, value] : node.items())
        if (value.is_object() || value.is_array()) collectBookmarks(value, urls);
}

// The addresses Chromium's bookmarks file names (none when there is no file); nothing when the file
// is there but cannot be read, since then no page is known to be free of a bookmark.
std::optional<std::set<std::string>> chromiumBookmarks(const std::string& profile) {
    const std::string file = platform::path::join(profile, "Bookmarks");
    if (platform::FileManager::isMissing(file)) return std::set<std::string>{};
    // With exceptions off, bad JSON gives a discarded value. Contents that could not be read
    // become "", which parses to the same, so both end at the object check below.
    auto document = nlohmann::json::parse(platform::FileManager::contentsOfFile(file).value_or(""), nullptr, false);
    if (!document.is_object() || !document.contains("roots")) return std::nullopt;
    std::set<std::string> urls;
    collectBookmarks(document["roots"], urls);
    return urls;
}

// Expects the visits to be gone from `visits` already: a page counts as left without visits when
// no row there points at it.
std::optional<DatabaseProblem> finishChromium(SQLiteUtil& connection, const std::string& database,
                                              const std::set<RowName>& kept, std::vector<HistoryTidy::GoneRow>& gone) {
    // The bookmarks file is looked for in the folder that holds the database.
    auto bookmarks = chromiumBookmarks(platform::path::deletingLastComponent(database));
    // Stopping here makes the caller roll back, so the deleted visits return too.
    if (!bookmarks) return DatabaseProblem::Unreadable;
    // Puts the addresses where the steps can join them against urls.url. A page is spared only
    // when the two texts are equal.
    if (!connection.execSQL("create temp table bookmarked(url text primary key)"))
        return connection.lastError().value_or(DatabaseProblem::Failed);
    for (const auto& url : *bookmarks)
        if (!connection.execSQL("insert or ignore into temp.bookmarked values (?)", {url}))
            return connection.lastError().value_or(DatabaseProblem::Failed);
    // Must come before the steps, which join temp.kept_rows.
    if (auto problem = noteKept(connection, database, kept, PrivacyInfos::tables::chromeSearchTerms)) return problem;
    // The order matters. Kept pages leave gone_pages before anything is deleted by it, the search
    // terms are read before they are deleted, and segment_usage goes before segments because it is
    // found through them. The last update reaches only pages that stay, as the others have left
    // urls by then. With visit_count 5 and two visits removed, a page that has visits left gets 3;
    // one held only by a bookmark gets 0, and a last_visit_time of 0.
    static const std::vector<Step> steps{
        {nullptr, "create temp table gone_pages(id integer primary key)"},
        {nullptr,
         "insert into temp.gone_pages select distinct page from temp.removed_visits where not exists (select 1 from "
         "visits where visits.url = page) and not exists (select 1 from urls join temp.bookmarked on "
         "temp.bookmarked.url = urls.url where urls.id = page)"},
        {"keyword_search_terms",
         "delete from temp.gone_pages where id in (select keyword_search_terms.url_id from keyword_search_terms join "
         "temp.kept_rows on keyword_search_terms.keyword_id = temp.kept_rows.keyword_id and "
         "keyword_search_terms.url_id = temp.kept_rows.url_id)"},
        {"keyword_search_terms",
         "select keyword_id, url_id from keyword_search_terms where url_id in (select id from temp.gone_pages)",
         &PrivacyInfos::tables::chromeSearchTerms},
        {"keyword_search_terms", "delete from keyword_search_terms where url_id in (select id from temp.gone_pages)"},
        {"segment_usage",
         "delete from segment_usage where segment_id in (select id from segments where url_id in (select id from "
         "temp.gone_pages))"},
        {"segments", "delete from segments where url_id in (select id from temp.gone_pages)"},
        {"visited_links", "delete from visited_links where link_url_id in (select id from temp.gone_pages)"},
        {nullptr, "delete from urls where id in (select id from temp.gone_pages)"},
        {"visit_source", "delete from visit_source where id in (select id from temp.removed_visits)"},
        {"content_annotations", "delete from content_annotations where visit_id in (select id from temp.removed_visits)"},
        {"context_annotations", "delete from context_annotations where visit_id in (select id from temp.removed_visits)"},
        {"clusters_and_visits", "delete from clusters_and_visits where visit_id in (select id from temp.removed_visits)"},
        {"cluster_visit_duplicates",
         "delete from cluster_visit_duplicates where visit_id in (select id from temp.removed_visits) or "
         "duplicate_visit_id in (select id from temp.removed_visits)"},
        // A page that stays (a bookmark keeps it, or it has other visits) loses what the removed visits gave it.
        {nullptr,
         "update urls set visit_count = case when exists (select 1 from visits where visits.url = urls.id) then "
         "max(0, visit_count - (select count(*) from temp.removed_visits where page = urls.id)) else 0 end, "
         "typed_count = case when exists (select 1 from visits where visits.url = urls.id) then max(0, typed_count - "
         "(select total(typed) from temp.removed_visits where page = urls.id)) else 0 end, last_visit_time = "
         "coalesce((select max(visit_time) from visits where visits.url = urls.id), 0) where id in (select page from "
         "temp.removed_visits)"},
    };
    return run(connection, steps, gone);
}

// The browser keeps its counts and origins up to date through temporary triggers of its own
// connection; ours has none, so these statements do that work.
std::optional<DatabaseProblem> finishFirefox(SQLiteUtil& connection, const std::string& database,
                                             const std::set<RowName>& kept, std::vector<HistoryTidy::GoneRow>& gone) {
    // The steps read a column named id from kept_rows: a page with a kept annotation stays, along
    // with all its annotations.
    if (auto problem = noteKept(connection, database, kept, PrivacyInfos::tables::firefoxDownloads)) return problem;
    // gone_pages carries each page's origin because moz_places no longer has it when the origins
    // are tidied; an origin goes only if no remaining place uses it. Annotations are read before
    // deletion, and search queries follow the metadata rows that refer to them. In the update,
    // only visits noted with counted 1 lower the count: visit_count 6 with three visits removed,
    // one of them counted 0, becomes 4 if other visits remain. With none left it becomes 0 and
    // last_visit_date null.
    static const std::vector<Step> steps{
        {nullptr, "create temp table gone_pages(id integer primary key, origin integer)"},
        {nullptr,
         "insert into temp.gone_pages select id, origin_id from moz_places where id in (select page from "
         "temp.removed_visits) and foreign_count = 0 and not exists (select 1 from moz_historyvisits where place_id = "
         "moz_places.id)"},
        {"moz_annos",
         "delete from temp.gone_pages where id in (select place_id from moz_annos where id in (select id from "
         "temp.kept_rows))"},
        {"moz_historyvisits_extra",
         "delete from moz_historyvisits_extra where visit_id in (select id from temp.removed_visits)"},
        {"moz_annos", "select id from moz_annos where place_id in (select id from temp.gone_pages)",
         &PrivacyInfos::tables::firefoxDownloads},
        {"moz_annos", "delete from moz_annos where place_id in (select id from temp.gone_pages)"},
        {"moz_inputhistory", "delete from moz_inputhistory where place_id in (select id from temp.gone_pages)"},
        {"moz_places_metadata",
         "delete from moz_places_metadata where place_id in (select id from temp.gone_pages) or referrer_place_id in "
         "(select id from temp.gone_pages)"},
        {"moz_places_metadata_search_queries",
         "delete from moz_places_metadata_search_queries where id not in (select search_query_id from "
         "moz_places_metadata where search_query_id is not null)"},
        {"moz_places_extra", "delete from moz_places_extra where place_id in (select id from temp.gone_pages)"},
        {"moz_newtab_shortcuts_interaction",
         "delete from moz_newtab_shortcuts_interaction where place_id in (select id from temp.gone_pages)"},
        {nullptr, "delete from moz_places where id in (select id from temp.gone_pages)"},
        {"moz_origins",
         "delete from moz_origins where id in (select origin from temp.gone_pages) and not exists (select 1 from "
         "moz_places where origin_id = moz_origins.id)"},
        // A page that stays (a bookmark or a keyword keeps it, or it has other visits) loses what the removed
        // visits gave it; its frecency and its origin's are recomputed by the browser.
        {nullptr,
         "update moz_places set visit_count = case when exists (select 1 from moz_historyvisits where place_id = "
         "moz_places.id) then max(0, visit_count - (select total(counted) from temp.removed_visits where page = "
         "moz_places.id)) else 0 end, typed = case when exists (select 1 from moz_historyvisits where place_id = "
         "moz_places.id) then typed else 0 end, last_visit_date = (select max(visit_date) from moz_historyvisits "
         "where place_id = moz_places.id), recalc_frecency = 1, recalc_alt_frecency = 1 where id in (select page from "
         "temp.removed_visits)"},
        {"moz_origins",
         "update moz_origins set recalc_frecency = 1, recalc_alt_frecency = 1 where id in (select origin_id from "
         "moz_places where id in (select page from temp.removed_visits))"},
    };
    return run(connection, steps, gone);
}

}  // namespace

// The primary key on id, with the "or ignore" of the noting statements, makes a visit noted twice
// count once. The table name can be used once per connection, so each tidy needs a fresh one;
// removeRows opens its own.
bool HistoryTidy::begin(SQLiteUtil& connection) {
    // Indexed by page: the counts of every page that stays are read from it.
    return connection.execSQL(
               "create temp table removed_visits(id integer primary key, page integer, counted integer, typed "
               "integer)") &&
           connection.execSQL("create index temp.removed_visits_page on removed_visits(page)");
}

// The mask keeps the low byte of transition, so flags in higher bits do not hide a typed visit:
// 805306369 & 255 is 1, giving typed 1, while 8 gives 0. Every visit noted here has counted 1.
const HistoryTidy chromiumHistoryTidy{
    "insert or ignore into temp.removed_visits select id, url, 1, (transition & 255) = 1 from visits where id = ?",
    finishChromium};

// Embeds, downloads, framed links and reloads never counted as visits of their page.
const HistoryTidy firefoxHistoryTidy{
    "insert or ignore into temp.removed_visits select id, place_id, visit_type not in (0, 4, 7, 8, 9), 0 from "
    "moz_historyvisits where id = ?",
    finishFirefox};

}  // namespace sweepora
