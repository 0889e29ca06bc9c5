#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sweepora {

// A value bound to a statement parameter; outside input only ever reaches SQLite this way.
using SQLValue = std::variant<std::string, int64_t>;
// One result row: column name to its value as text (bytes as stored); SQL NULL has no value, so a
// key holding one is told from an empty text and deletes nothing. When
// two columns share a name, the later one's value stands.
using SQLRow = std::map<std::string, std::optional<std::string>>;

// Why a database could not be used.
enum class DatabaseProblem {
    Missing,     // no file there; it is never created
    Locked,      // another program (the running browser) holds it
    Unreadable,  // not a database, or no access
    Failed,      // a statement failed (a missing table or column)
    Running,     // the browser is running on the profile (its lock): nothing of it is written
    TooLarge,    // a file, or a value in a database, larger than any browser writes: not read
    // A trace's file the clean kept:
    Changed,       // another item at its name, or another length, than the scan saw
    LinkOnTheWay,  // a folder on its path is a link someone else could have placed
    NotRemoved,    // it could not be removed
};

// One connection to one browser database, for one operation: open, run statements, close (the
// destructor closes too). Not one handle for the process: a handle that the next open overwrites,
// with no lock, lets a scan and a clean on two threads run on each other's database. Scans open
// read-only; nothing ever creates a database, which would leave an empty one where the browser
// keeps its own. A connection waits a short while for a lock (busy timeout) and then reports
// Locked, with the reason kept for the screens instead of a bare "Error". Not shared between threads.
class SQLiteUtil {
public:
    enum class Access { ReadOnly, ReadWrite };
    static constexpr int busyTimeoutMilliseconds = 1500;
    // The largest value a connection reads: SQLite refuses a larger one before reading it (the
    // statement fails with TooLarge). A browser stores no address, title or key near this; reading
    // one of hundreds of megabytes would cost its size several times over.
    static constexpr int valueBytesAtMost = 4 << 20;

    SQLiteUtil() = default;
    ~SQLiteUtil();
    SQLiteUtil(const SQLiteUtil&) = delete;
    SQLiteUtil& operator=(const SQLiteUtil&) = delete;

    bool openDB(const std::string& dbPath, Access access);
    // Closes the connection; true when it closed (or none was open).
    bool closeDB();

    // Runs one statement, binding `values` to its parameters in order. The number of rows it changed,
    // or nothing on failure (see lastError()).
    std::optional<int64_t> execSQL(const std::string& SQL, const std::vector<SQLValue>& values = {});
    // Runs one query. On a failure part way, the rows read before it, with lastError() set.
    std::vector<SQLRow> queryDBData(const std::string& querySQL, const std::vector<SQLValue>& values = {});
    // Runs one query, handing each row to `row` as it is read, so no more than one row is held at a
    // time (the row is reused: copy what is kept). On a failure part way, lastError() is set.
    void eachRow(const std::string& querySQL, const std::vector<SQLValue>& values,
                 const std::function<void(const SQLRow&)>& row);

    // The problem of the last failed call, cleared by each successful open.
    const std::optional<DatabaseProblem>& lastError() const { return lastError_; }

private:
    void fail(int code);

    sqlite3* db_ = nullptr;
    // The statements execSQL made, by their text, kept until the database closes: a clean runs the
    // same few statements once for every record it removes.
    std::unordered_map<std::string, sqlite3_stmt*> kept_;
    std::optional<DatabaseProblem> lastError_;
};

// The user's words for a problem, as a string-table key.
const char* problemText(DatabaseProblem problem);

}  // namespace sweepora
