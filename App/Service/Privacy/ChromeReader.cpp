#include "App/Service/Privacy/HistoryTidy.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"

namespace sweepora::PrivacyInfos {

namespace tables {
const TraceTable chromeVisits{"visits", {"id"}, &chromiumHistoryTidy};
const TraceTable chromeDownloads{"downloads", {"id"}};
const TraceTable chromeSearchTerms{"keyword_search_terms", {"keyword_id", "url_id"}};
const TraceTable chromeCookies{"cookies", {"host_key", "name", "path"}};
const TraceTable chromeLogins{"logins", {"id"}};
const TraceTable chromeAutofill{"autofill", {"name", "value"}};
}  // namespace tables

namespace {

DatabaseKind loginKind(const char* database) {
    return {database,
            "select id, origin_url, signon_realm, username_value, date_created from logins",
            {.cateType = BowserList::Login,
             .detailIcon = "chrome",
             .namePath = "signon_realm",
             .timeKey = "date_created",
             .time = chromiumTime,
             .dbNumber = "origin_url,signon_realm,username_value"},
            &tables::chromeLogins,
            {"id"},
            DetailKind::PrivacyFile};
}

const std::vector<DatabaseKind>& chromeKinds() {
    static const std::vector<DatabaseKind> kinds{
        {"History",
         "select visits.id as visit_id, visits.visit_time, urls.url, urls.title from visits join urls on "
         "visits.url = urls.id",
         {.cateType = BowserList::Visit,
          .detailIcon = "chrome",
          .namePath = "url",
          .timeKey = "visit_time",
          .time = chromiumTime,
          .dbNumber = "visit_time"},
         &tables::chromeVisits,
         {"visit_id"},
         DetailKind::PrivacyHistory},
        {"History",
         "select id, target_path, start_time from downloads order by start_time desc",
         {.cateType = BowserList::Download,
          .detailIcon = "chrome",
          .namePath = "target_path",
          .timeKey = "start_time",
          .time = chromiumTime,
          .dbNumber = "id"},
         &tables::chromeDownloads,
         {"id"},
         DetailKind::PrivacyFile},
        // A search is dated by its page's last visit: the terms' table keeps no time, and a search
        // of no finite date would sort past every other trace.
        {"History",
         "select keyword_search_terms.keyword_id, keyword_search_terms.url_id, urls.title, urls.url, "
         "urls.last_visit_time from keyword_search_terms join urls on keyword_search_terms.url_id = urls.id",
         {.cateType = BowserList::KeyWord,
          .detailIcon = "chrome",
          .namePath = "title",
          .timeKey = "last_visit_time",
          .time = chromiumTime,
          .urlKey = "url",
          .dbNumber = "url_id"},
         &tables::chromeSearchTerms,
         {"keyword_id", "url_id"},
         DetailKind::PrivacySearch},
        {"Cookies",
         "select host_key, name, path, creation_utc from cookies order by creation_utc desc",
         {.cateType = BowserList::Cookie,
          .detailIcon = "chrome",
          .namePath = "host_key",
          .timeKey = "creation_utc",
          .time = chromiumTime,
          .dbNumber = "creation_utc"},
         &tables::chromeCookies,
         {"host_key", "name", "path"},
         DetailKind::PrivacyFile},
        loginKind("Login Data"),
        // The logins the browser keeps for the signed-in account, in a database of their own: a clean
        // that passed them over would leave saved passwords behind while saying they are gone.
        loginKind("Login Data For Account"),
        // Autofill's date_created counts seconds since 1970, not since 1601 as the other tables do:
        // read from 1601 every entry would be dated 369 years early.
        {"Web Data",
         "select name, value, date_created from autofill",
         {.cateType = BowserList::Auto,
          .detailIcon = "chrome",
          .namePath = "name",
          .timeKey = "date_created",
          .time = unixSeconds,
          .dbNumber = "name,value"},
         &tables::chromeAutofill,
         {"name", "value"},
         DetailKind::PrivacyFile},
    };
    return kinds;
}

// Current versions keep the cookies under Network/, older ones in the profile folder itself.
std::string databasePath(const std::string& profile, const std::string& name) {
    if (name == "Cookies") {
        std::string network = findFile(profile, "Network");
        if (!network.empty()) {
            std::string cookies = findFile(network, name);
            if (!cookies.empty()) return cookies;
        }
    }
    return findFile(profile, name);
}

}  // namespace

CategoryInfo getChromeInfoList(const BrowserProfiles& browser, const std::string& desc) {
    CategoryInfo category = makeCategory(browser.title, browser.image, desc);
    ReadProblems problems;
    for (const auto& profile : browser.folders) {
        std::string profileName = platform::path::lastComponent(profile);
        // One browser runs on all the profiles of its data folder.
        const auto lock = std::make_shared<const BrowserLock>(BrowserLock::Family::Chromium,
                                                              platform::path::deletingLastComponent(profile));
        noteLock(category, lock);
        for (const auto& kind : chromeKinds()) {
            std::string path = databasePath(profile, kind.database);
            if (path.empty()) continue;
            readDatabaseKind(category, problems, profileName + "/" + kind.database, path, kind, lock);
        }
        std::string storage = findFile(profile, "Local Storage");
        if (!storage.empty()) readStorageFolder(category, storage, {"-journal"}, lock);
    }
    return category;
}

}  // namespace sweepora::PrivacyInfos
