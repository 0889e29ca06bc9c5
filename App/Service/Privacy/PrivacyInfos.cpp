#include "App/Service/Privacy/PrivacyInfos.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "App/Service/Scan/FolderServices.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/Foundation/URL.h"
#include "Platform/System/ScannedRemoval.h"

namespace sweepora::PrivacyInfos {

namespace {

const std::array<std::string, 8>& rawValues() {
    static const std::array<std::string, 8> values{
        "Visit History", "Downloads History", "Downloaded Files",  "Search History",
        "Cookies",       "Login History",     "Auto Fill History", "HTML5 Local Storage"};
    return values;
}

std::string text(const SQLRow& row, const std::string& key) {
    auto found = row.find(key);
    return found != row.end() && found->second ? *found->second : std::string();
}

std::optional<std::string> value(const SQLRow& row, const std::string& key) {
    auto found = row.find(key);
    return found != row.end() ? found->second : std::nullopt;
}

NodeURL urlOf(const std::string& address) {
    auto url = platform::URL::fromString(address);
    return url ? NodeURL(*url) : NodeURL();
}

// What every record of one conversion shares: its icon and its kind's text are held once.
struct SharedFields {
    explicit SharedFields(const RowConversion& conversion)
        : icon(ImageRef::named(conversion.detailIcon)), description(rawValue(conversion.cateType)) {}
    ImageRef icon;
    SharedText description;
};

DetailFields recordFields(const RowConversion& conversion, const SharedFields& shared, int64_t findex) {
    DetailFields fields;
    fields.findex = findex;
    fields.icon = shared.icon;
    fields.size = conversion.detailSize;
    fields.kind = DetailKind::PrivacyFile;
    fields.description = shared.description;
    fields.childrenInfos = ChildrenInfos(findex, findex, 0, 0);
    return fields;
}

// The item at the absolute `path` as a clean will reach it (itself no link, reached through no link
// another user could have placed, and the user may delete it), or nothing.
std::optional<platform::ResourceValues> removableItem(const std::string& path) {
    if (path.empty() || path.front() != '/') return std::nullopt;
    auto values = platform::FileManager::resourceValues(path);
    if (!values || values->isSymbolicLink || !platform::FileManager::isDeletableFile(path)) return std::nullopt;
    // Reached again as the clean will reach it: a link another user put on the way (a shared
    // folder swapped for a link to the person's own) lists nothing.
    if (platform::ScannedRemoval::check(path, platform::ItemIdentity::of(*values)) !=
        platform::ScannedRemoval::Status::asScanned)
        return std::nullopt;
    return values;
}

// Records on each side file of `key` what stands at its path now (no identity for none).
void recordSideFiles(TraceKey& key) {
    for (auto& side : key.sideFiles) {
        auto values = platform::FileManager::resourceValues(key.file.str() + side.suffix);
        side.scanned = values ? platform::ItemIdentity::of(*values) : platform::ItemIdentity{};
    }
}

}  // namespace

std::optional<platform::ResourceValues> downloadedFile(const std::string& path) {
    auto values = removableItem(path);
    if (!values || !values->isRegularFile) return std::nullopt;
    return values;
}

const std::string& rawValue(BowserList kind) { return rawValues()[static_cast<std::size_t>(kind)]; }

std::optional<BowserList> fromRawValue(std::string_view text) {
    for (std::size_t i = 0; i < rawValues().size(); ++i)
        if (rawValues()[i] == text) return static_cast<BowserList>(i);
    return std::nullopt;
}

std::vector<std::string> allValue() { return {rawValues().begin(), rawValues().end()}; }

// A zero or missing time is no date rather than its clock's epoch (1601, 1970, 2001), a tick after
// it, or now: those would show a date the trace never had.
platform::Date dateOf(const std::optional<std::string>& stored, TimeBase base) {
    if (!stored || stored->empty()) return distantPast();
    double ticks = std::strtod(stored->c_str(), nullptr);
    if (ticks == 0) return distantPast();
    double seconds = ticks / base.timeUnit - base.DBRecoveTimer;
    // Beyond a few thousand years either way a stored time is noise, not a date.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e11) return distantPast();
    return platform::Date(std::chrono::duration_cast<platform::Date::duration>(std::chrono::duration<double>(seconds)));
}

TraceKey rowKey(const SharedText& database, const TraceTable& table, const SQLRow& row,
                const std::vector<const char*>& rowColumns) {
    TraceKey key{.store = TraceStore::Row, .location = database, .table = &table};
    for (const char* column : rowColumns) {
        auto stored = value(row, column);
        if (!stored) break;  // an incomplete key deletes nothing
        key.values.push_back(*stored);
    }
    return key;
}

namespace {

// The `id` of a row's record: the value under `dbNumber`, none when it is missing; for logins and
// form entries the values under each of its keys (missing ones empty), joined by commas.
OptionalText recordID(const SQLRow& row, const RowConversion& conversion) {
    if (conversion.dbNumber.empty()) return std::nullopt;
    if (conversion.cateType != BowserList::Login && conversion.cateType != BowserList::Auto)
        return value(row, conversion.dbNumber);
    std::string joined;
    std::size_t start = 0;
    for (bool first = true;; first = false) {
        const std::size_t comma = conversion.dbNumber.find(',', start);
        joined += (first ? "" : ",") + text(row, conversion.dbNumber.substr(start, comma - start));
        if (comma == std::string::npos) return joined;
        start = comma + 1;
    }
}

// The record of one row, or null for a row that gives none (a download whose file is not there).
DetailInfoPtr recordOf(const SQLRow& row, const RowConversion& conversion, const SharedFields& shared, int64_t findex,
                       TraceKey traceKey, bool rowKeyed) {
    auto fields = recordFields(conversion, shared, findex);
    switch (conversion.cateType) {
        case BowserList::Visit: {
            fields.title = text(row, conversion.dbTitle.value_or("title"));
            if (fields.title.empty()) fields.title = text(row, conversion.namePath);
            fields.url = urlOf(text(row, conversion.namePath));
            break;
        }
        case BowserList::KeyWord:
            fields.title = text(row, conversion.namePath);
            if (fields.title.empty()) fields.title = "Unknown";
            fields.url = urlOf(text(row, conversion.urlKey));
            break;
        case BowserList::DownloadFile: {
            std::string path = Service::handlleStringToString(text(row, conversion.namePath));
            auto file = downloadedFile(path);
            if (!file) return nullptr;
            fields.title = platform::path::lastComponent(path);
            fields.url = NodeURL(platform::URL::fileURLWithPath(path));
            fields.size = file->fileSize.value_or(0);
            fields.date = file->modificationDate;
            fields.scanned = platform::ItemIdentity::of(*file);
            // The row's own key when one is given (a file with its row), else the file alone.
            if (!rowKeyed) traceKey = TraceKey{.store = TraceStore::File};
            traceKey.file = path;
            recordSideFiles(traceKey);
            break;
        }
        default:
            fields.title = text(row, conversion.namePath);
            break;
    }
    if (conversion.cateType != BowserList::DownloadFile) fields.id = recordID(row, conversion);
    if (conversion.cateType != BowserList::DownloadFile) fields.date = dateOf(value(row, conversion.timeKey), conversion.time);
    return TraceRecord::make(std::move(fields), std::move(traceKey));
}

// Rows becoming records one at a time, so a table of any size holds only its records.
class RecordMaker {
public:
    RecordMaker(const RowConversion& conversion, std::function<TraceKey(const SQLRow&)> key)
        : conversion_(conversion), shared_(conversion), key_(std::move(key)) {}

    void add(const SQLRow& row) {
        // Judged before the row is copied into a record.
        std::size_t bytes = 0;
        for (const auto& [column, stored] : row) bytes += stored ? stored->size() : 0;
        if (list.records.size() >= listedRecordsAtMost || list.rowBytes + bytes > listedRowBytesAtMost) {
            ++list.unlisted;
            return;
        }
        auto record = recordOf(row, conversion_, shared_, static_cast<int64_t>(list.records.size()),
                               key_ ? key_(row) : TraceKey{}, static_cast<bool>(key_));
        if (!record) return;
        list.rowBytes += bytes;
        list.totalSize += record->size;
        list.records.push_back(std::move(record));
    }

    RecordList list;

private:
    const RowConversion& conversion_;
    SharedFields shared_;
    std::function<TraceKey(const SQLRow&)> key_;
};

}  // namespace

RecordList getCategoryInfoList(const std::vector<SQLRow>& category, const RowConversion& conversion,
                               const std::function<TraceKey(const SQLRow&)>& key) {
    RecordMaker maker(conversion, key);
    for (const auto& row : category) maker.add(row);
    return std::move(maker.list);
}

bool getDBInfo(const std::string& path, const std::string& sql, std::vector<SQLRow>& object,
               std::optional<DatabaseProblem>* problem) {
    SQLiteUtil database;
    bool ok = database.openDB(path, SQLiteUtil::Access::ReadOnly);
    if (ok) {
        object = database.queryDBData(sql);
        ok = !database.lastError();
    }
    if (problem) *problem = database.lastError();
    return ok;
}

std::optional<std::string> storeBytes(const std::string& path, std::size_t atMost, DatabaseProblem& problem) {
    auto bytes = platform::FileManager::contentsOfFile(path, atMost + 1);
    problem = !bytes ? DatabaseProblem::Unreadable : DatabaseProblem::TooLarge;
    if (!bytes || bytes->size() > atMost) return std::nullopt;
    return bytes;
}

void noteProblem(CategoryInfo& category, BowserList kind, const std::string& store, DatabaseProblem problem,
                 const BrowserLockPtr& lock) {
    auto index = static_cast<std::size_t>(kind);
    if (problem == DatabaseProblem::Missing || index >= category.details.size()) return;  // a profile without it is normal
    if (auto* node = TraceKind::of(category.details[index])) node->addProblem({store, problem, lock});
}

void noteLock(CategoryInfo& category, const BrowserLockPtr& lock) {
    for (std::size_t index = 0; index < category.details.size(); ++index)
        if (auto* node = TraceKind::of(category.details[index]); node && index != static_cast<std::size_t>(BowserList::DownloadFile))
            node->addLock(lock);
}

void readDatabaseKind(CategoryInfo& category, ReadProblems& problems, const std::string& store, const std::string& path,
                      const DatabaseKind& kind, const BrowserLockPtr& lock) {
    const bool downloads = kind.conversion.cateType == BowserList::Download;
    // What a download list could not give, its files lack too.
    auto note = [&](DatabaseProblem problem) {
        noteProblem(category, kind.conversion.cateType, store, problem, lock);
        if (downloads) noteProblem(category, BowserList::DownloadFile, store, problem, lock);
    };
    if (auto problem = problems.failed(path)) return note(*problem);
    const SharedText database(path);
    RecordMaker records(kind.conversion, [&](const SQLRow& row) {
        TraceKey key = rowKey(database, *kind.table, row, kind.rowColumns);
        key.lock = lock;
        return key;
    });
    // A download list also gives the downloaded files its rows name, from the same rows.
    RowConversion fileConversion = kind.conversion;
    fileConversion.cateType = BowserList::DownloadFile;
    RecordMaker files(fileConversion, {});
    SQLiteUtil connection;
    if (connection.openDB(path, SQLiteUtil::Access::ReadOnly))
        connection.eachRow(kind.query, {}, [&](const SQLRow& row) {
            records.add(row);
            if (downloads) files.add(row);
        });
    if (auto problem = connection.lastError()) {
        // A value too large is this query's: the database's other kinds may well read.
        if (*problem != DatabaseProblem::TooLarge) problems.add(path, *problem);
        return note(*problem);
    }
    for (auto& record : records.list.records) record->kind = kind.recordKind;
    handData(category, kind.conversion.cateType, std::move(records.list));
    if (!downloads) return;
    for (auto& record : files.list.records) record->kind = DetailKind::PrivacyDownloadFile;
    handData(category, BowserList::DownloadFile, std::move(files.list));
}

CategoryInfo makeCategory(const std::string& categoryTitleName, const std::string& imageName, const std::string& desc) {
    CategoryInfo category{.title = categoryTitleName, .image = imageName, .description = desc, .type = CategoryKind::Clean};
    auto now = std::chrono::system_clock::now();
    int64_t findex = 0;
    for (const auto& raw : rawValues()) {
        category.details.push_back(TraceKind::make({.findex = findex,
                                                     .title = raw,
                                                     .icon = ImageRef::named("Private_" + raw),
                                                     .kind = DetailKind::PrivacyFile,
                                                     .date = now,
                                                     .description = raw,
                                                     .childrenInfos = ChildrenInfos(findex, findex, 0, 0)}));
        ++findex;
    }
    return category;
}

void handData(CategoryInfo& category, BowserList kind, RecordList list) {
    auto index = static_cast<std::size_t>(kind);
    if (index >= category.details.size()) return;
    auto& node = category.details[index];
    int64_t unlisted = list.unlisted;
    for (auto& record : list.records) {
        if (node->children.size() >= listedRecordsAtMost) {
            ++unlisted;
            list.totalSize -= record->size;
            continue;
        }
        record->findex = static_cast<int64_t>(node->children.size());
        record->childrenInfos.hashValue = record->childrenInfos.finder = record->findex;
        node->children.push_back(std::move(record));
    }
    if (auto* kind = TraceKind::of(node); kind && unlisted > 0) kind->addUnlisted(unlisted);
    node->childrenInfos.totalSize += list.totalSize;
    node->childrenInfos.totalNumber = static_cast<int64_t>(node->children.size());
    node->size += list.totalSize;
}

namespace {

DetailInfoPtr localStoreRecord(const std::string& path, int64_t findex, const std::vector<std::string>& sideSuffixes,
                               const BrowserLockPtr& lock) {
    auto values = removableItem(path);
    if (!values) return nullptr;
    TraceKey key{.store = TraceStore::File, .file = path, .lock = lock};
    for (const auto& suffix : sideSuffixes) key.sideFiles.push_back({suffix});
    recordSideFiles(key);
    // A folder counts what it holds, for Firefox's per-site folders too: sized 0 they would credit
    // nothing for what the clean frees.
    int64_t size = values->isDirectory
                       ? FolderServices::calculateSize(platform::URL::fileURLWithPath(path), DetailKind::Folder)
                       : values->fileSize.value_or(0);
    return TraceRecord::make({.findex = findex,
                              .title = platform::path::lastComponent(path),
                              .icon = ImageRef::iconForFile(path),
                              .size = size,
                              .kind = DetailKind::PrivacyDownloadFile,
                              .date = values->modificationDate,
                              .url = NodeURL(platform::URL::fileURLWithPath(path)),
                              .description = rawValue(BowserList::LocalStore),
                              .childrenInfos = ChildrenInfos(findex, findex, 0, 0),
                              .scanned = platform::ItemIdentity::of(*values)},
                             std::move(key));
}

}  // namespace

void readStorageFolder(CategoryInfo& category, const std::string& folder, const std::vector<std::string>& sideSuffixes,
                       const BrowserLockPtr& lock) {
    if (!platform::FileManager::isDirectory(folder)) return;
    RecordList list;
    for (const auto& name : platform::FileManager::contentsOfDirectory(folder)) {
        if (name.front() == '.' || name.find("localstorage-journal") != std::string::npos) continue;
        auto record = localStoreRecord(platform::path::join(folder, name), static_cast<int64_t>(list.records.size()),
                                       sideSuffixes, lock);
        if (!record) continue;
        list.totalSize += record->size;
        list.records.push_back(std::move(record));
    }
    handData(category, BowserList::LocalStore, std::move(list));
}

std::optional<DatabaseProblem> ReadProblems::failed(const std::string& path) const {
    for (const auto& [failedPath, problem] : failed_)
        if (failedPath == path) return problem;
    return std::nullopt;
}

void ReadProblems::add(const std::string& path, DatabaseProblem problem) {
    // A statement that failed is the query's own; the file may serve the next one.
    if (problem != DatabaseProblem::Failed && !failed(path)) failed_.emplace_back(path, problem);
}

}  // namespace sweepora::PrivacyInfos
