#include "App/Service/Privacy/SQLiteUtil.h"

#include <sqlite3.h>

#include "App/Service/Clean/RemovalFailure.h"
#include "Platform/Foundation/FileManager.h"

namespace sweepora {

namespace {

bool isLockCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int bind(sqlite3_stmt* statement, const std::vector<SQLValue>& values) {
    int code = SQLITE_OK;
    for (std::size_t i = 0; i < values.size() && code == SQLITE_OK; ++i) {
        int index = static_cast<int>(i) + 1;
        if (const auto* text = std::get_if<std::string>(&values[i]))
            code = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else
            code = sqlite3_bind_int64(statement, index, std::get<int64_t>(values[i]));
    }
    return code;
}

// Prepares `sql` with `values` bound; null when the statement cannot be made.
sqlite3_stmt* prepare(sqlite3* db, const std::string& sql, const std::vector<SQLValue>& values, int* code) {
    sqlite3_stmt* statement = nullptr;
    *code = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
    // A text of no statement (blank, or comments only) prepares to none, with no error.
    if (*code != SQLITE_OK || !statement) return nullptr;
    *code = bind(statement, values);
    if (*code != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

}  // namespace

SQLiteUtil::~SQLiteUtil() { closeDB(); }

void SQLiteUtil::fail(int code) {
    if (isLockCode(code))
        lastError_ = DatabaseProblem::Locked;
    else if ((code & 0xff) == SQLITE_TOOBIG)
        lastError_ = DatabaseProblem::TooLarge;
    else if ((code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CANTOPEN || (code & 0xff) == SQLITE_PERM ||
             (code & 0xff) == SQLITE_AUTH || (code & 0xff) == SQLITE_CORRUPT)
        lastError_ = DatabaseProblem::Unreadable;
    else
        lastError_ = DatabaseProblem::Failed;
}

bool SQLiteUtil::openDB(const std::string& dbPath, Access access) {
    closeDB();
    lastError_.reset();
    auto values = platform::FileManager::resourceValues(dbPath);
    if (!values) {
        lastError_ = DatabaseProblem::Missing;
        return false;
    }
    if (!values->isRegularFile) {
        lastError_ = DatabaseProblem::Unreadable;
        return false;
    }
    // Without SQLITE_OPEN_CREATE a missing file stays missing; NOFOLLOW refuses a link in its place.
    int flags = (access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOFOLLOW |
                SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(dbPath.c_str(), &db_, flags, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, busyTimeoutMilliseconds);
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, valueBytesAtMost);
        // Opening is lazy: reading the schema is what meets a lock or a file that is no database.
        code = sqlite3_exec(db_, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        fail(code);
        closeDB();
        return false;
    }
    return true;
}

bool SQLiteUtil::closeDB() {
    for (const auto& [sql, statement] : kept_) sqlite3_finalize(statement);
    kept_.clear();
    if (!db_) return true;
    int code = sqlite3_close_v2(db_);
    db_ = nullptr;
    return code == SQLITE_OK;
}

std::optional<int64_t> SQLiteUtil::execSQL(const std::string& SQL, const std::vector<SQLValue>& values) {
    if (!db_) {
        if (!lastError_) lastError_ = DatabaseProblem::Failed;
        return std::nullopt;
    }
    int code = SQLITE_OK;
    sqlite3_stmt*& statement = kept_[SQL];
    if (!statement) {
        code = sqlite3_prepare_v2(db_, SQL.c_str(), static_cast<int>(SQL.size()), &statement, nullptr);
        if (code != SQLITE_OK) {
            sqlite3_finalize(statement);
            kept_.erase(SQL);
            fail(code);
            return std::nullopt;
        }
        // A text of no statement (blank, or comments only) prepares to none: nothing to run or keep.
        if (!statement) {
            kept_.erase(SQL);
            return 0;
        }
    }
    sqlite3_clear_bindings(statement);
    code = bind(statement, values);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    // Reset at once: a statement left stepping would hold its read of the database open.
    sqlite3_reset(statement);
    if (code != SQLITE_DONE && code != SQLITE_ROW) {
        fail(code);
        return std::nullopt;
    }
    return sqlite3_changes64(db_);
}

std::vector<SQLRow> SQLiteUtil::queryDBData(const std::string& querySQL, const std::vector<SQLValue>& values) {
    std::vector<SQLRow> rows;
    eachRow(querySQL, values, [&](const SQLRow& row) { rows.push_back(row); });
    return rows;
}

void SQLiteUtil::eachRow(const std::string& querySQL, const std::vector<SQLValue>& values,
                         const std::function<void(const SQLRow&)>& handle) {
    if (querySQL.empty()) return;
    if (!db_) {
        if (!lastError_) lastError_ = DatabaseProblem::Failed;
        return;
    }
    int code = SQLITE_OK;
    sqlite3_stmt* statement = prepare(db_, querySQL, values, &code);
    if (!statement) {
        if (code != SQLITE_OK) fail(code);
        return;
    }
    int columns = sqlite3_column_count(statement);
    SQLRow row;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
            const char* name = sqlite3_column_name(statement, column);
            auto& value = row[name ? name : ""];
            if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
                value.reset();
                continue;
            }
            // Text as its stored bytes: a key read here must bind back to the very same value.
            const auto* bytes = sqlite3_column_text(statement, column);
            int length = sqlite3_column_bytes(statement, column);
            value.emplace(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        }
        handle(row);
    }
    if (code != SQLITE_DONE) fail(code);
    sqlite3_finalize(statement);
}

const char* problemText(DatabaseProblem problem) {
    switch (problem) {
        case DatabaseProblem::Missing:
            return "The browser database is missing.";
        case DatabaseProblem::Locked:
            return "The browser is running and holds its database. Quit the browser and try again.";
        case DatabaseProblem::Unreadable:
            return "The browser database cannot be read.";
        case DatabaseProblem::Failed:
            return "The browser database has a layout this version does not know.";
        case DatabaseProblem::Running:
            return "The browser is running. Quit the browser and try again.";
        case DatabaseProblem::Changed:
            return RemovalFailures::changed;
        case DatabaseProblem::LinkOnTheWay:
            return RemovalFailures::linkOnTheWay;
        case DatabaseProblem::NotRemoved:
            return RemovalFailures::notRemovable;
        case DatabaseProblem::TooLarge:
            return "The browser file is too large to read.";
    }
    return "";
}

}  // namespace sweepora
