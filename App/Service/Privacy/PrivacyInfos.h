#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Service/Privacy/SQLiteUtil.h"
#include "App/Service/Privacy/TraceRecord.h"

namespace sweepora::PrivacyInfos {

// The eight trace kinds, in their fixed order; the raw value names a kind in nodes and records.
enum class BowserList { Visit, Download, DownloadFile, KeyWord, Cookie, Login, Auto, LocalStore };

const std::string& rawValue(BowserList kind);
// The kind whose raw value is exactly `text`.
std::optional<BowserList> fromRawValue(std::string_view text);
std::vector<std::string> allValue();

// A browser clock: a stored time divided by `timeUnit`, less `DBRecoveTimer` (the seconds from the
// clock's epoch to 1970), is seconds since 1970.
struct TimeBase {
    double timeUnit;
    double DBRecoveTimer;
};
inline constexpr TimeBase chromiumTime{1000000, 11644473600};  // microseconds since 1601
inline constexpr TimeBase unixMicroseconds{1000000, 0};        // Firefox
inline constexpr TimeBase unixMilliseconds{1000, 0};           // Firefox's logins.json
inline constexpr TimeBase unixSeconds{1, 0};                   // Chromium's autofill
inline constexpr TimeBase safariTime{1, -978307200};           // seconds since 2001
// The date of a stored time; a zero, missing or unreadable time is no date (distantPast()).
platform::Date dateOf(const std::optional<std::string>& stored, TimeBase base);

// How rows of one kind become records.
struct RowConversion {
    BowserList cateType;
    std::string detailIcon{};
    std::string namePath{};  // title, address or file path, by kind
    std::string timeKey{};
    TimeBase time{1, 0};
    std::string urlKey{};                  // the address of a search record
    // The row values that become the record's `id`, keys joined by commas (their values are too);
    // the cleaners go by the record's key, never by this text.
    std::string dbNumber{};
    std::optional<std::string> dbTitle{};  // the title of a visit; none: "title"
    int64_t detailSize = 512;
};

// What one trace kind of a browser lists at most: the rows beyond are counted, not kept
// (`TraceKind::unlisted`), so a store of any size reads in bounded memory. A clean removes what is
// listed and counted; the next scan lists the rest.
inline constexpr std::size_t listedRecordsAtMost = 100000;
inline constexpr std::size_t listedRowBytesAtMost = 24 << 20;  // the texts of the rows a list keeps

struct RecordList {
    std::vector<DetailInfoPtr> records;
    int64_t totalSize = 0;
    int64_t unlisted = 0;       // rows beyond the bound
    std::size_t rowBytes = 0;   // the texts of the rows kept
};

// The downloaded file at the absolute `path` as a clean will reach it: a regular file, reached
// through no link another user could have placed, that the user may delete; or nothing.
std::optional<platform::ResourceValues> downloadedFile(const std::string& path);

// The records of `category`, in row order, each with the key that `key` gives its row. A
// DownloadFile row gives a record only when it names a downloaded file (`downloadedFile`), its
// identity as scanned recorded; its key is the row's with that file and its side files, or the
// file alone.
RecordList getCategoryInfoList(const std::vector<SQLRow>& category, const RowConversion& conversion,
                               const std::function<TraceKey(const SQLRow&)>& key);

// The key of a row of `table` in the database `database`: the row's values under `rowColumns`
// (the query's names for the table's key columns, in order); incomplete when one is missing or NULL.
TraceKey rowKey(const SharedText& database, const TraceTable& table, const SQLRow& row,
                const std::vector<const char*>& rowColumns);

// Runs `sql` on a read-only connection to `path`: true with its rows, or false with the problem.
// A database the running browser holds is a problem, not an empty list: listed empty, its traces
// would seem gone while they stay.
bool getDBInfo(const std::string& path, const std::string& sql, std::vector<SQLRow>& object,
               std::optional<DatabaseProblem>* problem = nullptr);

// One database kind of a profile: where its rows come from and how they become records.
struct DatabaseKind {
    const char* database;  // the file in the profile, as the browser names it
    const char* query;
    RowConversion conversion;
    const TraceTable* table;
    std::vector<const char*> rowColumns;  // the query's names for the table's key columns
    DetailKind recordKind;
};
// Reads `kind` from the database at `path` of the profile that `lock` guards into `category` (a
// download list also gives its files); a problem is noted on the kind's node under `store`.
void readDatabaseKind(CategoryInfo& category, class ReadProblems& problems, const std::string& store,
                      const std::string& path, const DatabaseKind& kind, const BrowserLockPtr& lock);

// A browser category with its eight empty trace-kind nodes (`TraceKind`s).
CategoryInfo makeCategory(const std::string& categoryTitleName, const std::string& imageName, const std::string& desc);
// Adds `list` to the node of `kind`: its records after those already there, renumbered, and its size,
// as many as the node lists at most; the rest are counted as unlisted.
void handData(CategoryInfo& category, BowserList kind, RecordList list);
// Lists the items of a local-storage folder (its per-site files or folders, one level deep) under
// the local-storage node; each item's side files are its path with one of `sideSuffixes`. Hidden
// items, journals and what the user may not delete are left out.
void readStorageFolder(CategoryInfo& category, const std::string& folder, const std::vector<std::string>& sideSuffixes,
                       const BrowserLockPtr& lock);
// Notes on the nodes of the kinds a browser keeps itself (all but its downloaded files, which are
// the user's) that they list what the profile of `lock` holds.
void noteLock(CategoryInfo& category, const BrowserLockPtr& lock);
// Notes on the node of `kind` that its `store` could not be read (a missing one is no problem),
// with the lock of the profile whose browser writes the store.
void noteProblem(CategoryInfo& category, BowserList kind, const std::string& store, DatabaseProblem problem,
                 const BrowserLockPtr& lock = {});

// The bytes of a browser's store that is no database (a cookie file, logins.json) when it holds at
// most `atMost`: a larger one is never read whole (nothing, with TooLarge in `problem`), one that
// cannot be read gives nothing with Unreadable.
std::optional<std::string> storeBytes(const std::string& path, std::size_t atMost, DatabaseProblem& problem);

// The databases a scan could not open, so that a locked one is not waited for twice.
class ReadProblems {
public:
    void add(const std::string& path, DatabaseProblem problem);
    std::optional<DatabaseProblem> failed(const std::string& path) const;

private:
    std::vector<std::pair<std::string, DatabaseProblem>> failed_;
};

// Browser profiles of the current user.
struct BrowserProfiles {
    std::string title;                 // "Chrome", "Chromium", "Firefox", "Safari"
    std::string image;                 // "chrome", "firefox", "safari"
    std::vector<std::string> folders;  // each profile folder
};
std::optional<BrowserProfiles> chromeProfiles();    // ~/.config/google-chrome
std::optional<BrowserProfiles> chromiumProfiles();  // ~/.config/chromium
std::optional<BrowserProfiles> fireFoxProfiles();   // from ~/.mozilla/firefox/profiles.ini
std::optional<BrowserProfiles> safariProfile();     // the Safari folder, where one exists
// The Chromium-family profile folders of a data folder: "Default" and "Profile N", in that order.
std::vector<std::string> chromiumProfileFolders(const std::string& dataFolder);
// The item named `name` in `folder`, matched without regard to ASCII case when no exact match
// exists; "" when there is none.
std::string findFile(const std::string& folder, const std::string& name);

// The readers: one category per browser, its traces from every profile.
CategoryInfo getChromeInfoList(const BrowserProfiles& browser, const std::string& desc = "");
CategoryInfo getFireFoxInfoList(const BrowserProfiles& browser, const std::string& desc = "");
CategoryInfo getSafariInfoList(const BrowserProfiles& browser, const std::string& desc = "");

// The trace tables, shared by the readers and the cleaners.
namespace tables {
extern const TraceTable chromeVisits, chromeDownloads, chromeSearchTerms, chromeCookies, chromeLogins, chromeAutofill;
extern const TraceTable firefoxVisits, firefoxDownloads, firefoxKeywords, firefoxCookies, firefoxFormHistory;
extern const TraceTable safariVisits, safariOrigins, safariCookies;
}  // namespace tables

}  // namespace sweepora::PrivacyInfos
