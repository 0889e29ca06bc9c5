#include <nlohmann/json.hpp>

#include "App/Service/Privacy/HistoryTidy.h"
#include "App/Service/Privacy/LoginsFile.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"

namespace sweepora::PrivacyInfos {

namespace tables {
const TraceTable firefoxVisits{"moz_historyvisits", {"id"}, &firefoxHistoryTidy};
const TraceTable firefoxDownloads{"moz_annos", {"id"}};
const TraceTable firefoxKeywords{"moz_keywords", {"id"}};
const TraceTable firefoxCookies{"moz_cookies", {"id"}};
const TraceTable firefoxFormHistory{"moz_formhistory", {"id"}};
}  // namespace tables

namespace {

const std::vector<DatabaseKind>& firefoxKinds() {
    static const std::vector<DatabaseKind> kinds{
        {"places.sqlite",
         "select moz_historyvisits.id, moz_historyvisits.visit_date, moz_places.url, moz_places.title from "
         "moz_places join moz_historyvisits on moz_historyvisits.place_id = moz_places.id order by moz_places.id, "
         "moz_historyvisits.visit_date desc",
         {.cateType = BowserList::Visit,
          .detailIcon = "firefox",
          .namePath = "url",
          .timeKey = "visit_date",
          .time = unixMicroseconds,
          .dbNumber = "id"},
         &tables::firefoxVisits,
         {"id"},
         DetailKind::PrivacyHistory},
        // Only the annotation that names a download's file: moz_annos holds other annotations too,
        // which would be listed as downloads and deleted with them.
        {"places.sqlite",
         "select moz_annos.id, moz_annos.content, moz_annos.dateAdded from moz_annos join moz_anno_attributes on "
         "moz_annos.anno_attribute_id = moz_anno_attributes.id where moz_anno_attributes.name = "
         "'downloads/destinationFileURI'",
         {.cateType = BowserList::Download,
          .detailIcon = "firefox",
          .namePath = "content",
          .timeKey = "dateAdded",
          .time = unixMicroseconds,
          .dbNumber = "id"},
         &tables::firefoxDownloads,
         {"id"},
         DetailKind::PrivacyFile},
        {"places.sqlite",
         "select moz_keywords.id, moz_keywords.keyword, moz_places.url, moz_places.last_visit_date from moz_places "
         "join moz_keywords on moz_keywords.place_id = moz_places.id",
         {.cateType = BowserList::KeyWord,
          .detailIcon = "firefox",
          .namePath = "keyword",
          .timeKey = "last_visit_date",
          .time = unixMicroseconds,
          .urlKey = "url",
          .dbNumber = "id"},
         &tables::firefoxKeywords,
         {"id"},
         DetailKind::PrivacySearch},
        // A cookie is titled by its host: moz_cookies has had no baseDomain column for many
        // versions, and a query naming it fails on every current profile.
        {"cookies.sqlite",
         "select id, host, creationTime from moz_cookies",
         {.cateType = BowserList::Cookie,
          .detailIcon = "firefox",
          .namePath = "host",
          .timeKey = "creationTime",
          .time = unixMicroseconds,
          .dbNumber = "id"},
         &tables::firefoxCookies,
         {"id"},
         DetailKind::PrivacyFile},
        {"formhistory.sqlite",
         "select id, fieldname, firstUsed from moz_formhistory",
         {.cateType = BowserList::Auto,
          .detailIcon = "firefox",
          .namePath = "fieldname",
          .timeKey = "firstUsed",
          .time = unixMicroseconds,
          .dbNumber = "id,id"},
         &tables::firefoxFormHistory,
         {"id"},
         DetailKind::PrivacyFile},
    };
    return kinds;
}

std::string textOf(const nlohmann::ordered_json& entry, const char* key) {
    auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void readLogins(CategoryInfo& category, const std::string& profile, const BrowserLockPtr& lock) {
    std::string path = findFile(profile, "logins.json");
    if (path.empty()) return;
    RecordList list;
    DatabaseProblem problem{};
    const auto document = LoginsFile::read(path, problem);
    if (!document) return noteProblem(category, BowserList::Login, platform::path::lastComponent(profile) + "/logins.json", problem);
    if (document->is_object() && document->contains("logins") && (*document)["logins"].is_array()) {
        for (const auto& entry : (*document)["logins"]) {
            if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer()) continue;
            if (list.records.size() >= listedRecordsAtMost) {
                ++list.unlisted;
                continue;
            }
            auto findex = static_cast<int64_t>(list.records.size());
            // A login saved from a site's own sign-in prompt has no formSubmitURL: its hostname names
            // it, or the row would be blank and the user would delete a password they cannot tell.
            std::string title = textOf(entry, "formSubmitURL");
            if (title.empty()) title = textOf(entry, "hostname");
            std::optional<std::string> created;
            if (entry.contains("timeCreated") && entry["timeCreated"].is_number())
                created = std::to_string(entry["timeCreated"].get<double>());
            std::string id = std::to_string(entry["id"].get<int64_t>());
            list.records.push_back(
                TraceRecord::make({.findex = findex,
                                   .title = title,
                                   .icon = ImageRef::named("firefox"),
                                   .kind = DetailKind::PrivacyFile,
                                   .date = dateOf(created, unixMilliseconds),
                                   .description = title,
                                   .childrenInfos = ChildrenInfos(findex, findex, 0, 0),
                                   .id = id},
                                  TraceKey{.store = TraceStore::LoginEntry, .location = path, .values = {id}, .lock = lock}));
        }
    }
    handData(category, BowserList::Login, std::move(list));
}

}  // namespace

CategoryInfo getFireFoxInfoList(const BrowserProfiles& browser, const std::string& desc) {
    CategoryInfo category = makeCategory(browser.title, browser.image, desc);
    ReadProblems problems;
    for (const auto& profile : browser.folders) {
        std::string profileName = platform::path::lastComponent(profile);
        const auto lock = std::make_shared<const BrowserLock>(BrowserLock::Family::Firefox, profile);
        noteLock(category, lock);
        for (const auto& kind : firefoxKinds()) {
            std::string path = findFile(profile, kind.database);
            if (path.empty()) continue;
            readDatabaseKind(category, problems, profileName + "/" + kind.database, path, kind, lock);
        }
        readLogins(category, profile, lock);
        readStorageFolder(category, platform::path::join(profile, "storage/default"), {}, lock);
    }
    return category;
}

}  // namespace sweepora::PrivacyInfos
