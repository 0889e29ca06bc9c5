#include <ctime>

#include "App/Service/Privacy/BinaryCookies.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Path.h"
#include "Platform/Foundation/PropertyList.h"

namespace sweepora::PrivacyInfos {

namespace tables {
const TraceTable safariVisits{"history_visits", {"id"}};
const TraceTable safariOrigins{"origins", {"origin"}};
const TraceTable safariCookies{"cookies", {"domain", "name", "path"}};
}  // namespace tables

namespace {

const DatabaseKind& safariVisitKind() {
    static const DatabaseKind kind{
        "History.db",
        "select history_visits.id, history_visits.visit_time, history_visits.title, history_items.url from "
        "history_items join history_visits on history_visits.history_item = history_items.id order by "
        "history_items.id, history_visits.visit_time desc",
        {.cateType = BowserList::Visit,
         .detailIcon = "safari",
         .namePath = "url",
         .timeKey = "visit_time",
         .time = safariTime,
         .dbNumber = "id"},
        &tables::safariVisits,
        {"id"},
        DetailKind::PrivacyHistory};
    return kind;
}

// Each origin's local-storage file is a database with its own side files; the row goes last.
void readLocalStorage(CategoryInfo& category, const std::string& folder) {
    std::string tracker = findFile(folder, "StorageTracker.db");
    if (tracker.empty()) return;
    std::vector<SQLRow> rows;
    std::optional<DatabaseProblem> problem;
    if (!getDBInfo(tracker, "select origin, path from origins", rows, &problem)) {
        if (problem) noteProblem(category, BowserList::LocalStore, "LocalStorage/StorageTracker.db", *problem);
        return;
    }
    RowConversion conversion{
        .cateType = BowserList::DownloadFile, .detailIcon = "safari", .namePath = "path", .time = safariTime};
    // Each record keeps the key of the row it was made from, whatever the rows around it give.
    auto key = [&](const SQLRow& row) {
        TraceKey rowFile = rowKey(tracker, tables::safariOrigins, row, {"origin"});
        rowFile.store = TraceStore::FileAndRow;
        rowFile.sideFiles = {{"-shm"}, {"-wal"}};
        return rowFile;
    };
    auto list = getCategoryInfoList(rows, conversion, key);
    // Described as what they are, not as the downloaded files the conversion takes them for.
    for (auto& record : list.records) record->description = rawValue(BowserList::LocalStore);
    handData(category, BowserList::LocalStore, std::move(list));
}

// "~/" at the start of a download path stands for the home folder; one further in is part of a
// name, and replacing it would name another file.
std::string expandedPath(const std::string& path) {
    if (path.rfind("~/", 0) == 0) return platform::path::join(platform::Locations::home(), path.substr(2));
    return path;
}

void readDownloads(CategoryInfo& category, const std::string& folder) {
    std::string plist = findFile(folder, "Downloads.plist");
    if (plist.empty()) return;
    RecordList history, files;
    auto document = platform::PropertyList::readFile(plist);
    const auto* entries = document ? document->find("DownloadHistory") : nullptr;
    if (entries && entries->asArray()) {
        for (const auto& entry : *entries->asArray()) {
            if (!entry.asDictionary()) continue;
            auto text = [&](const char* key) {
                const auto* found = entry.find(key);
                return found ? found->asString().value_or("") : std::string();
            };
            std::string path = text("DownloadEntryPath"), identifier = text("DownloadEntryIdentifier");
            const auto* finished = entry.find("DownloadEntryDateFinishedKey");
            // No finishing date is no date (as `dateOf` gives), never now.
            platform::Date date = finished && finished->asDate() ? *finished->asDate() : distantPast();
            auto findex = static_cast<int64_t>(history.records.size());
            history.records.push_back(TraceRecord::make(
                {.findex = findex,
                 .title = path,
                 .icon = ImageRef::named("safari"),
                 .size = 512,
                 .kind = DetailKind::PrivacyFile,
                 .date = date,
                 .childrenInfos = ChildrenInfos(findex, findex, 0, 0),
                 .id = identifier},
                TraceKey{.store = TraceStore::DownloadEntry, .location = plist, .values = {identifier}}));
            history.totalSize += 512;
            std::string file = expandedPath(path);
            auto values = downloadedFile(file);
            if (!values) continue;
            auto fileIndex = static_cast<int64_t>(files.records.size());
            files.records.push_back(
                TraceRecord::make({.findex = fileIndex,
                                   .title = path,
                                   .icon = ImageRef::iconForFile(file),
                                   .size = values->fileSize.value_or(0),
                                   .kind = DetailKind::PrivacyDownloadFile,
                                   .date = values->modificationDate,
                                   .url = NodeURL(platform::URL::fileURLWithPath(file)),
                                   .description = path,
                                   .childrenInfos = ChildrenInfos(fileIndex, fileIndex, 0, 0),
                                   .scanned = platform::ItemIdentity::of(*values)},
                                  TraceKey{.store = TraceStore::File, .file = file}));
            files.totalSize += values->fileSize.value_or(0);
        }
    }
    handData(category, BowserList::Download, std::move(history));
    handData(category, BowserList::DownloadFile, std::move(files));
}

// A cookie's expiry as the platform describes a date ("2026-12-29 13:00:00 +0000"); empty for none.
std::string expiryText(double secondsSince2001) {
    if (secondsSince2001 == 0) return "";
    const auto seconds = static_cast<std::time_t>(secondsSince2001 - safariTime.DBRecoveTimer);
    std::tm utc{};
    char text[40];
    if (!::gmtime_r(&seconds, &utc) || !std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &utc)) return "";
    return text;
}

// Linux has no shared cookie storage to ask: the cookies are read from Safari's own cookie file.
void readCookies(CategoryInfo& category, const std::string& folder) {
    std::string file = findFile(folder, "Cookies.binarycookies");
    if (file.empty()) return;
    DatabaseProblem problem{};
    const auto bytes = storeBytes(file, BinaryCookies::largestFile, problem);
    auto cookies = bytes ? BinaryCookies::parse(*bytes) : std::nullopt;
    if (!cookies) {
        noteProblem(category, BowserList::Cookie, "Cookies.binarycookies", bytes ? DatabaseProblem::Unreadable : problem);
        return;
    }
    RecordList list;
    for (const auto& page : cookies->pages) {
        for (const auto& cookie : page) {
            auto findex = static_cast<int64_t>(list.records.size());
            // Each cookie carries the 512 bytes its node counts for it, so removing it takes them
            // off the node and the clean's total.
            list.records.push_back(TraceRecord::make({.findex = findex,
                                                      .title = cookie.domain,
                                                      .icon = ImageRef::named("safari"),
                                                      .size = 512,
                                                      .kind = DetailKind::PrivacyFile,
                                                      .date = dateOf(std::to_string(cookie.expiry), safariTime),
                                                      .childrenInfos = ChildrenInfos(findex, findex, 0, 0),
                                                      .id = expiryText(cookie.expiry)},
                                                     TraceKey{.store = TraceStore::Cookie,
                                                              .location = file,
                                                              .table = &tables::safariCookies,
                                                              .values = {cookie.domain, cookie.name, cookie.path}}));
            list.totalSize += 512;
        }
    }
    handData(category, BowserList::Cookie, std::move(list));
}

}  // namespace

CategoryInfo getSafariInfoList(const BrowserProfiles& browser, const std::string& desc) {
    CategoryInfo category = makeCategory(browser.title, browser.image, desc);
    ReadProblems problems;
    for (const auto& folder : browser.folders) {
        std::string history = findFile(folder, "History.db");
        // No Safari runs on this system to hold the folder: SQLite's own lock is all there is.
        if (!history.empty()) readDatabaseKind(category, problems, "History.db", history, safariVisitKind(), nullptr);
        std::string storage = findFile(folder, "LocalStorage");
        if (!storage.empty()) readLocalStorage(category, storage);
        readDownloads(category, folder);
        readCookies(category, folder);
    }
    return category;
}

}  // namespace sweepora::PrivacyInfos
