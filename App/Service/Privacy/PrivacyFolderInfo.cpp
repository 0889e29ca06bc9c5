#include "App/Service/Privacy/PrivacyFolderInfo.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>

#include "App/Service/Privacy/BinaryCookies.h"
#include "App/Service/Privacy/HistoryTidy.h"
#include "App/Service/Privacy/LoginsFile.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "App/Service/Privacy/TraceRecord.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/System/ScannedRemoval.h"

namespace sweepora {

CleanTally& CleanTally::operator+=(const CleanTally& other) {
    size += other.size;
    number += other.number;
    for (const auto& failure : other.failures)
        if (std::find(failures.begin(), failures.end(), failure) == failures.end()) failures.push_back(failure);
    return *this;
}

namespace PrivacyFolderInfo {

namespace {

// The rows of the category's listed records that the clean leaves (unticked, in a kind not wholly
// ticked), gathered when a tidy first asks for them: a clean with no history to tidy needs none.
class KeptRows {
public:
    explicit KeptRows(const CategoryInfo& category) : category_(category) {}

    const std::set<RowName>& rows() {
        if (rows_) return *rows_;
        rows_.emplace();
        for (const auto& node : category_.details) {
            if (node->state == 1) continue;
            for (const auto& record : node->children) {
                const TraceKey* key = TraceRecord::keyOf(record);
                if ((node->state == -1 && record->state == 1) || !key || key->store != TraceStore::Row || !key->table)
                    continue;
                rows_->insert({key->location.str(), key->table, key->values});
            }
        }
        return *rows_;
    }

private:
    const CategoryInfo& category_;
    std::optional<std::set<RowName>> rows_;
};

// The removal of one kind's records, adding to the clean's removals.
class Removal {
public:
    Removal(Removals& removals, KeptRows& kept, std::string browser, bool wholeKind)
        : removals_(removals), kept_(kept), browser_(std::move(browser)), wholeKind_(wholeKind) {}

    void removed(const DetailInfoPtr& record) { removals_.removed.insert(record.get()); }
    void goneWith(const std::string& database, const HistoryTidy::GoneRow& row) {
        removals_.goneWith.insert({database, row.table, row.values});
    }
    void failed(const std::string& store, DatabaseProblem problem) {
        CleanFailure failure{browser_ + ": " + store, problem};
        if (std::find(removals_.failures.begin(), removals_.failures.end(), failure) == removals_.failures.end())
            removals_.failures.push_back(std::move(failure));
    }
    bool wholeKind() const { return wholeKind_; }
    // The listed rows of the category that this clean leaves.
    const std::set<RowName>& kept() { return kept_.rows(); }

private:
    Removals& removals_;
    KeptRows& kept_;
    std::string browser_;
    bool wholeKind_;
};

using Group = std::vector<std::pair<DetailInfoPtr, const TraceKey*>>;

std::string shortName(const std::string& location) {
    auto slash = location.rfind('/');
    if (slash == std::string::npos || slash == 0) return location;
    auto parent = location.rfind('/', slash - 1);
    return location.substr(parent == std::string::npos ? 0 : parent + 1);
}

// Whether the browser that writes the trace's store runs now: nothing of its profile is written then.
bool browserRunning(const TraceKey& key) { return key.lock && key.lock->held(); }

std::string deleteStatement(const TraceTable& table) {
    std::string sql = std::string("delete from ") + table.table + " where ";
    for (std::size_t i = 0; i < table.keyColumns.size(); ++i)
        sql += std::string(i ? " and " : "") + table.keyColumns[i] + " = ?";
    return sql;
}

using FileRemoval = platform::ScannedRemoval::Status;

// Why a file the clean meant to remove stays.
DatabaseProblem problemOf(FileRemoval kept) {
    switch (kept) {
        case FileRemoval::changed:
            return DatabaseProblem::Changed;
        case FileRemoval::linkOnTheWay:
            return DatabaseProblem::LinkOnTheWay;
        default:
            return DatabaseProblem::NotRemoved;
    }
}

// A trace's file, then its side files, each only while it is what the scan saw, reached through no
// link another user could have placed. A file that is not there counts as removed: it is gone, and a
// record kept for it would stay ticked with nothing left to remove. Answers whether
// they are all gone now, the first one kept named in the failures with its reason.
bool removeFiles(const DetailInfo& record, const TraceKey& key, Removal& removal) {
    const std::string file = key.file.str();
    auto gone = [&](const std::string& path, const platform::ItemIdentity& scanned) {
        const FileRemoval status = platform::ScannedRemoval::remove(path, scanned);
        if (status == FileRemoval::removed || status == FileRemoval::missing) return true;
        removal.failed(shortName(path), problemOf(status));
        return false;
    };
    if (!gone(file, record.scanned)) return false;
    return std::all_of(key.sideFiles.begin(), key.sideFiles.end(),
                       [&](const SideFile& side) { return gone(file + side.suffix, side.scanned); });
}

// Rows of one table of one database: each listed record's row, deleted by its key, also for a whole
// kind (a table holds rows the reader never listed: other annotations, terms of unknown pages). One
// transaction, so a failure part way deletes nothing; a table with a tidy (a browser's visits) takes
// what hangs on its rows in it too. Files of FileAndRow traces go before their rows; a file gone
// stays gone when a later statement rolls the rows back, so its record counts as removed then too
// (its row, left pointing at nothing, goes in the next clean).
void removeRows(const std::string& database, const TraceTable& table, const Group& group, Removal& removal) {
    SQLiteUtil connection;
    const bool filesFirst = group.front().second->store == TraceStore::FileAndRow;
    std::vector<DetailInfoPtr> removed;
    auto fail = [&](std::optional<DatabaseProblem> problem) {
        removal.failed(shortName(database), problem.value_or(DatabaseProblem::Failed));
        connection.execSQL("rollback");
        if (filesFirst)
            for (const auto& record : removed) removal.removed(record);
    };
    if (!connection.openDB(database, SQLiteUtil::Access::ReadWrite)) {
        removal.failed(shortName(database), *connection.lastError());
        return;
    }
    if (!connection.execSQL("begin immediate")) {
        removal.failed(shortName(database), *connection.lastError());
        return;
    }
    // A browser that started since the first look: the transaction keeps anything from being written.
    if (browserRunning(*group.front().second)) return fail(DatabaseProblem::Running);
    if (table.tidy && !HistoryTidy::begin(connection)) return fail(connection.lastError());
    const std::string statement = deleteStatement(table);
    for (const auto& [record, key] : group) {
        if (!key->isComplete()) continue;
        if (filesFirst) {
            if (!removeFiles(*record, *key, removal)) continue;
            removed.push_back(record);
        }
        std::vector<SQLValue> values(key->values.begin(), key->values.end());
        if (table.tidy && !connection.execSQL(table.tidy->noteVisit, values)) return fail(connection.lastError());
        auto changed = connection.execSQL(statement, values);
        if (!changed) return fail(connection.lastError());
        if (*changed > 0 && !filesFirst) removed.push_back(record);
    }
    std::vector<HistoryTidy::GoneRow> gone;
    if (table.tidy)
        if (auto problem = table.tidy->finish(connection, database, removal.kept(), gone)) return fail(problem);
    if (!connection.execSQL("commit")) return fail(connection.lastError());
    for (const auto& record : removed) removal.removed(record);
    for (const auto& row : gone) removal.goneWith(database, row);
}

// The listed records of a store kept as one file, by the entry key each names. An entry goes only
// when a listed record names it, each record taking one entry: an entry the reader never listed
// (written since the scan, or of a form the reader skips) stays, also for a whole kind.
class ListedEntries {
public:
    explicit ListedEntries(const Group& group) {
        for (const auto& [record, key] : group)
            if (key->isComplete()) waiting_[key->values].push_back(record);
    }

    // Whether the entry named `key` was listed, its record then counting as removed once written.
    bool take(const std::vector<std::string>& key) {
        auto found = waiting_.find(key);
        if (found == waiting_.end() || found->second.empty()) return false;
        taken_.push_back(found->second.front());
        found->second.pop_front();
        return true;
    }

    // Writes the file without the taken entries (nothing to write when none was found); only a
    // written file counts its records as removed.
    void write(const std::string& file, Removal& removal, const std::function<std::error_code()>& writeFile) const {
        if (taken_.empty()) return;
        if (writeFile()) {
            removal.failed(shortName(file), DatabaseProblem::Unreadable);
            return;
        }
        for (const auto& record : taken_) removal.removed(record);
    }

private:
    std::map<std::vector<std::string>, std::deque<DetailInfoPtr>> waiting_;
    std::vector<DetailInfoPtr> taken_;
};

// The listed entries of logins.json, by their integer ids, rewritten atomically (a write cut short
// in place would lose every saved password) with every other key and value as it was.
void removeLogins(const std::string& file, const Group& group, Removal& removal) {
    DatabaseProblem problem{};
    auto read = LoginsFile::read(file, problem);
    if (!read) return removal.failed(shortName(file), problem);
    auto& document = *read;
    if (!document.is_object() || !document.contains("logins") || !document["logins"].is_array()) {
        removal.failed(shortName(file), DatabaseProblem::Unreadable);
        return;
    }
    ListedEntries listed(group);
    auto& logins = document["logins"];
    nlohmann::ordered_json kept = nlohmann::ordered_json::array();
    for (auto& entry : logins) {
        bool integerID = entry.is_object() && entry.contains("id") && entry["id"].is_number_integer();
        if (integerID && listed.take({std::to_string(entry["id"].get<int64_t>())})) continue;
        kept.push_back(std::move(entry));
    }
    logins = std::move(kept);
    if (browserRunning(*group.front().second)) return removal.failed(shortName(file), DatabaseProblem::Running);
    listed.write(file, removal, [&] { return platform::FileManager::writeAtomically(file, document.dump(), 0600); });
}

// The listed entries of Downloads.plist, by their exact identifier (one that only holds it is another
// download's; an empty one names nothing: no record lists it), written back in the format the file
// was in, so nothing but the removed entries changes in it.
void removeDownloadEntries(const std::string& file, const Group& group, Removal& removal) {
    const std::string bytes = platform::FileManager::contentsOfFile(file).value_or("");
    auto document = platform::PropertyList::fromBytes(bytes);
    auto* dictionary = document ? document->asDictionary() : nullptr;
    auto* array = dictionary && dictionary->count("DownloadHistory") ? (*dictionary)["DownloadHistory"].asArray() : nullptr;
    if (!array) {
        removal.failed(shortName(file), DatabaseProblem::Unreadable);
        return;
    }
    ListedEntries listed(group);
    std::erase_if(*array, [&](const platform::PlistValue& entry) {
        const auto* identifier = entry.find("DownloadEntryIdentifier");
        std::string id = identifier ? identifier->asString().value_or("") : "";
        return listed.take({id});
    });
    listed.write(file, removal, [&] {
        return platform::PropertyList::writeFile(file, *document, platform::PropertyList::formatOf(bytes));
    });
}

// The listed cookies of Safari's cookie file (Linux has no shared cookie storage to ask), by
// domain, name and path.
void removeCookies(const std::string& file, const Group& group, Removal& removal) {
    DatabaseProblem problem{};
    const auto bytes = PrivacyInfos::storeBytes(file, BinaryCookies::largestFile, problem);
    auto cookies = bytes ? BinaryCookies::parse(*bytes) : std::nullopt;
    if (!cookies) {
        removal.failed(shortName(file), bytes ? DatabaseProblem::Unreadable : problem);
        return;
    }
    ListedEntries listed(group);
    for (auto& page : cookies->pages)
        std::erase_if(page, [&](const BinaryCookie& cookie) {
            return listed.take({cookie.domain, cookie.name, cookie.path});
        });
    listed.write(file, removal, [&] { return platform::FileManager::writeAtomically(file, cookies->serialize(), 0600); });
}

void removeGroup(const Group& group, Removal& removal) {
    const TraceKey& first = *group.front().second;
    if (first.store != TraceStore::File && browserRunning(first))
        return removal.failed(shortName(first.location.str()), DatabaseProblem::Running);
    switch (first.store) {
        case TraceStore::Row:
        case TraceStore::FileAndRow:
            removeRows(first.location.str(), *first.table, group, removal);
            break;
        case TraceStore::LoginEntry:
            removeLogins(first.location.str(), group, removal);
            break;
        case TraceStore::DownloadEntry:
            removeDownloadEntries(first.location.str(), group, removal);
            break;
        case TraceStore::Cookie:
            removeCookies(first.location.str(), group, removal);
            break;
        case TraceStore::File:
            for (const auto& [record, key] : group) {
                if (!key->isComplete()) continue;
                if (browserRunning(*key))
                    removal.failed(shortName(platform::path::deletingLastComponent(key->file.str())), DatabaseProblem::Running);
                else if (removeFiles(*record, *key, removal))
                    removal.removed(record);
            }
            break;
    }
}

// Removes from disk the node's ticked records (all of them for a fully ticked node).
void removeKind(const DetailInfo& node, const std::string& browser, KeptRows& kept, Removals& removals) {
    Removal removal(removals, kept, browser, node.state == 1);
    // Records grouped by the store they live in, so each store is opened and written once.
    std::map<std::tuple<TraceStore, std::string, const TraceTable*>, Group> groups;
    for (const auto& record : node.children) {
        if (!removal.wholeKind() && record->state != 1) continue;
        const TraceKey* key = TraceRecord::keyOf(record);
        if (!key) continue;
        groups[{key->store, key->location.str(), key->table}].push_back({record, key});
    }
    for (const auto& [store, group] : groups) removeGroup(group, removal);
}

// Takes the removed records out of the node's list, renumbering the rest. Each is credited its own
// size, what its node counted for it: a login listed at 0 bytes and credited 512 would take its node
// below 0. The node's totals are what it still lists, as its size is, not what went.
CleanTally applyKind(DetailInfo& node, const Removals& removals) {
    CleanTally tally;
    std::vector<DetailInfoPtr> remaining;
    for (auto& record : node.children) {
        if (!removals.removed.count(record.get())) {
            record->findex = static_cast<int64_t>(remaining.size());
            remaining.push_back(record);
            continue;
        }
        tally.number += 1;
        tally.size += record->size;
    }
    if (tally.number == 0) return tally;
    node.children = std::move(remaining);
    node.size -= tally.size;
    node.childrenInfos.totalSize = node.size;
    node.childrenInfos.totalNumber = static_cast<int64_t>(node.children.size());
    // An emptied kind stays ticked: one whose store the scan could not read is named again by the next clean.
    node.state = updateDetailStatus(node.children);
    return tally;
}

}  // namespace

int64_t updateDetailStatus(const std::vector<DetailInfoPtr>& detailInfos) {
    std::size_t on = 0, off = 0;
    for (const auto& detail : detailInfos) {
        if (detail->state == 1)
            ++on;
        else if (detail->state != -1)
            ++off;
    }
    if (on == detailInfos.size()) return 1;
    if (off == detailInfos.size()) return 0;
    return -1;
}

// A browser whose kinds are some on and some off is mixed: keeping the box it had would show a
// browser ticked whole, or not at all, over kinds that are not, and one left off would be passed
// over by the next clean though a kind under it is ticked.
std::vector<CategoryInfo> updateLeftCategoryState(std::vector<CategoryInfo> finishCategory) {
    for (auto& category : finishCategory) {
        std::size_t on = 0, off = 0;
        int64_t size = 0;
        for (const auto& detail : category.details) {
            size += detail->size;
            if (detail->state == 1)
                ++on;
            else if (detail->state != -1)
                ++off;
        }
        if (category.details.empty() || off == category.details.size())
            category.state = 0;
        else if (on == category.details.size())
            category.state = 1;
        else
            category.state = -1;
        category.size = size;
    }
    return finishCategory;
}

void removeTicked(const CategoryInfo& category, Removals& removals) {
    if (category.state == 0) return;
    KeptRows kept(category);
    for (const auto& node : category.details)
        if (node->state == 1 || node->state == -1) removeKind(*node, category.title, kept, removals);
    // A record whose row went with another kind's is gone too, ticked or not.
    if (removals.goneWith.empty()) return;
    for (const auto& node : category.details)
        for (const auto& record : node->children) {
            const TraceKey* key = TraceRecord::keyOf(record);
            if (key && key->store == TraceStore::Row && key->table &&
                removals.goneWith.count({key->location.str(), key->table, key->values}))
                removals.removed.insert(record.get());
        }
}

CleanTally applyRemovals(CategoryInfo& category, const Removals& removals) {
    CleanTally tally;
    for (auto& node : category.details) tally += applyKind(*node, removals);
    for (const auto& failure : removals.failures)
        if (failure.store.rfind(category.title + ": ", 0) == 0) tally.failures.push_back(failure);
    category = updateLeftCategoryState({category}).front();
    return tally;
}

// The keys of the records say where each trace lives, so one clean serves every browser.
CleanTally cleanChrome(CategoryInfo& category) {
    Removals removals;
    removeTicked(category, removals);
    return applyRemovals(category, removals);
}

CleanTally cleanFirefox(CategoryInfo& category) { return cleanChrome(category); }
CleanTally cleanSafari(CategoryInfo& category) { return cleanChrome(category); }

}  // namespace PrivacyFolderInfo

}  // namespace sweepora
