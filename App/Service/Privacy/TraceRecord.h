#pragma once
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "App/Model/DetailInfo.h"
#include "App/Model/SharedText.h"
#include "App/Service/Privacy/BrowserLock.h"
#include "App/Service/Privacy/SQLiteUtil.h"
#include "Platform/Foundation/ItemIdentity.h"

namespace sweepora {

// Where a trace lives, and so how a cleaner removes it.
enum class TraceStore {
    Row,            // a row of `table` in the database `location`, named by its key columns
    File,           // the file or folder `file` (with its side files)
    FileAndRow,     // the file `file` with its side files, then its row (a local-storage origin)
    LoginEntry,     // the entry of logins.json `location` whose "id" is values[0]
    DownloadEntry,  // the entries of Downloads.plist `location` whose identifier is values[0]
    Cookie,         // the cookie of the cookie file `location` named by domain, name, path
};

struct HistoryTidy;

// A side file of a trace's file (its journal): the file's path with `suffix`, as the scan saw it
// (no identity recorded when it was not there).
struct SideFile {
    std::string suffix;
    platform::ItemIdentity scanned{};
};

// A table whose rows are traces: its name and the columns that name one row, all our own constants.
struct TraceTable {
    const char* table;
    std::vector<const char*> keyColumns;
    // What goes with its rows in the same transaction (a browser's visits); null for most tables.
    const HistoryTidy* tidy = nullptr;
};

// A row of a trace table in the database at a path, named by its key columns' values.
using RowName = std::tuple<std::string, const TraceTable*, std::vector<std::string>>;

// What a cleaner needs to find a trace again: kept as separate values, never joined into one text
// (a value holding a comma would split), and naming its own row: a time or a joined text shared by
// other rows (every visit of that second, another cookie made then) would delete those too.
struct TraceKey {
    TraceStore store = TraceStore::Row;
    SharedText location{};                    // shared by the records of one store
    const TraceTable* table = nullptr;
    std::vector<std::string> values{};        // the key columns' values in `table` order, or the entry's key
    SharedText file{};                        // File, FileAndRow: as the record's `scanned` saw it
    std::vector<SideFile> sideFiles{};        // side files of `file`
    BrowserLockPtr lock{};                    // the profile's, for what the browser itself writes

    // A key with a value for each of its key columns (or its one entry key).
    bool isComplete() const;
};

// A trace record: a result node that also knows its trace's key. Records are made only by make();
// keyOf() finds the key of a node made so and answers null for any other node.
class TraceRecord : public DetailInfo {
public:
    TraceKey key;

    static DetailInfoPtr make(DetailFields fields, TraceKey key);
    static const TraceKey* keyOf(const DetailInfoPtr& node);

    TraceRecord(DetailFields fields, TraceKey traceKey) : DetailInfo(std::move(fields)), key(std::move(traceKey)) {}
};

// A trace kind's node of a browser category: what its records need of the browser. Made only by
// make(); of() finds a node made so and answers null for any other node. Filled by the scan, read
// by the screens after it.
class TraceKind : public DetailInfo {
public:
    // The stores that could not be read in the scan, as "profile/file", and why, with the lock of
    // the store's profile when the browser writes the store.
    struct Problem {
        std::string store;
        DatabaseProblem problem;
        BrowserLockPtr lock{};
        friend bool operator==(const Problem&, const Problem&) = default;
    };

    static DetailInfoPtr make(DetailFields fields);
    static TraceKind* of(const DetailInfoPtr& node);

    // The locks of the profiles whose stores the kind lists.
    void addLock(const BrowserLockPtr& lock);
    void addProblem(Problem problem);
    // Rows beyond what a kind lists at most: counted, not kept.
    void addUnlisted(int64_t rows) { unlisted_ += rows; }
    const std::vector<BrowserLockPtr>& locks() const { return locks_; }
    const std::vector<Problem>& problems() const { return problems_; }
    int64_t unlisted() const { return unlisted_; }
    // Whether a browser holds one of those profiles now.
    bool running() const;
    // Whether a store the scan found held is held by its running browser now: the list of the
    // user's downloaded files is such a store, their kind having no lock of its own.
    bool heldByRunningBrowser() const;

    explicit TraceKind(DetailFields fields) : DetailInfo(std::move(fields)) {}

private:
    std::vector<BrowserLockPtr> locks_;
    std::vector<Problem> problems_;
    int64_t unlisted_ = 0;
};

}  // namespace sweepora
