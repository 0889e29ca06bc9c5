#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"

namespace privacytest {

const char* const chromiumCookiesSchema =
    "CREATE TABLE cookies(creation_utc INTEGER NOT NULL,host_key TEXT NOT NULL,top_frame_site_key TEXT NOT "
    "NULL,name TEXT NOT NULL,value TEXT NOT NULL,encrypted_value BLOB NOT NULL,path TEXT NOT NULL,expires_utc "
    "INTEGER NOT NULL,is_secure INTEGER NOT NULL,is_httponly INTEGER NOT NULL,last_access_utc INTEGER NOT "
    "NULL,has_expires INTEGER NOT NULL,is_persistent INTEGER NOT NULL,priority INTEGER NOT NULL,samesite INTEGER NOT "
    "NULL,source_scheme INTEGER NOT NULL,source_port INTEGER NOT NULL,last_update_utc INTEGER NOT NULL,source_type "
    "INTEGER NOT NULL,has_cross_site_ancestor INTEGER NOT NULL);"
    "CREATE UNIQUE INDEX cookies_unique_index ON cookies(host_key, top_frame_site_key, has_cross_site_ancestor, "
    "name, path, source_scheme, source_port);";
const char* const chromiumLoginDataSchema =
    "CREATE TABLE logins (origin_url VARCHAR NOT NULL, action_url VARCHAR, username_element VARCHAR, "
    "username_value VARCHAR, password_element VARCHAR, password_value BLOB, submit_element VARCHAR, signon_realm "
    "VARCHAR NOT NULL, date_created INTEGER NOT NULL, blacklisted_by_user INTEGER NOT NULL, scheme INTEGER NOT NULL, "
    "password_type INTEGER, times_used INTEGER, form_data BLOB, display_name VARCHAR, icon_url VARCHAR, "
    "federation_url VARCHAR, skip_zero_click INTEGER, generation_upload_status INTEGER, possible_username_pairs "
    "BLOB, id INTEGER PRIMARY KEY AUTOINCREMENT, date_last_used INTEGER NOT NULL DEFAULT 0, moving_blocked_for "
    "BLOB, date_password_modified INTEGER NOT NULL DEFAULT 0, UNIQUE (origin_url, username_element, "
    "username_value, password_element, signon_realm));";
const char* const chromiumWebDataSchema =
    "CREATE TABLE autofill (name VARCHAR, value VARCHAR, value_lower VARCHAR, date_created INTEGER DEFAULT 0, "
    "date_last_used INTEGER DEFAULT 0, count INTEGER DEFAULT 1, PRIMARY KEY (name, value));";
const char* const firefoxCookiesSchema =
    "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT NOT NULL DEFAULT '', name TEXT, value "
    "TEXT, host TEXT, path TEXT, expiry INTEGER, lastAccessed INTEGER, creationTime INTEGER, isSecure INTEGER, "
    "isHttpOnly INTEGER, inBrowserElement INTEGER DEFAULT 0, sameSite INTEGER DEFAULT 0, schemeMap INTEGER DEFAULT "
    "0, isPartitionedAttributeSet INTEGER DEFAULT 0, updateTime INTEGER, CONSTRAINT moz_uniqueid UNIQUE (name, "
    "host, path, originAttributes));";
const char* const firefoxFormHistorySchema =
    "CREATE TABLE moz_formhistory (id INTEGER PRIMARY KEY, fieldname TEXT NOT NULL, value TEXT NOT NULL, timesUsed "
    "INTEGER, firstUsed INTEGER, lastUsed INTEGER, guid TEXT, source INTEGER);";
const char* const safariHistorySchema =
    "CREATE TABLE history_items (id INTEGER PRIMARY KEY AUTOINCREMENT,url TEXT NOT NULL UNIQUE,domain_expansion "
    "TEXT NULL,visit_count INTEGER NOT NULL,daily_visit_counts BLOB NOT NULL,weekly_visit_counts BLOB "
    "NULL,autocomplete_triggers BLOB NULL,should_recompute_derived_visit_counts INTEGER NOT NULL,visit_count_score "
    "INTEGER NOT NULL);"
    "CREATE TABLE history_visits (id INTEGER PRIMARY KEY AUTOINCREMENT,history_item INTEGER NOT NULL REFERENCES "
    "history_items(id) ON DELETE CASCADE,visit_time REAL NOT NULL,title TEXT NULL,load_successful BOOLEAN NOT NULL "
    "DEFAULT 1,http_non_get BOOLEAN NOT NULL DEFAULT 0,synthesized BOOLEAN NOT NULL DEFAULT 0,redirect_source "
    "INTEGER NULL UNIQUE,redirect_destination INTEGER NULL UNIQUE,origin INTEGER NOT NULL DEFAULT 0,generation "
    "INTEGER NOT NULL DEFAULT 0,attributes INTEGER NOT NULL DEFAULT 0,score INTEGER NOT NULL DEFAULT 0);";
const char* const safariStorageTrackerSchema =
    "CREATE TABLE Origins (origin TEXT UNIQUE ON CONFLICT REPLACE, path TEXT);";

std::string realSchema(const std::string& name) {
    auto text = platform::FileManager::contentsOfFile(testsupport::sourceDir() + "/tests/App/Service/Privacy/Support/" + name);
    EXPECT_TRUE(text) << name;
    return text.value_or("");
}

const std::string& chromiumHistorySchema() {
    static const std::string schema = realSchema("chromium-history.sql");
    return schema;
}

const std::string& firefoxPlacesSchema() {
    static const std::string schema = realSchema("firefox-places.sql");
    return schema;
}

void sql(const std::string& path, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK) << path;
    char* message = nullptr;
    int code = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &message);
    std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << text << " in " << statements;
}

std::string column(const std::string& path, const std::string& query) {
    sqlite3* db = nullptr;
    std::string lines;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, query.c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += std::string(values[0] ? values[0] : "NULL") + "\n";
                return 0;
            },
            &lines, nullptr);
    }
    sqlite3_close(db);
    return lines;
}

int64_t count(const std::string& path, const std::string& table) {
    return std::stoll("0" + column(path, "select count(*) from " + table));
}

BrowserHome::BrowserHome() : places_(dir_.path()) { platform::FileManager::createDirectory(home(), true); }

std::string BrowserHome::home() const { return platform::Locations::home(); }

std::string makeChromiumProfile(const std::string& name) {
    std::string folder = platform::Locations::chromiumData() + "/" + name;
    platform::FileManager::createDirectory(folder, true);
    return folder;
}

std::string makeFirefoxProfile(const std::string& name) {
    std::string data = platform::Locations::firefoxData();
    platform::FileManager::createDirectory(data + "/" + name, true);
    auto ini =
        platform::FileManager::contentsOfFile(data + "/profiles.ini").value_or("[General]\nStartWithLastProfile=1\n");
    int index = 0;
    for (std::size_t at = 0; (at = ini.find("[Profile", at)) != std::string::npos; ++at) ++index;
    ini += "\n[Profile" + std::to_string(index) + "]\nName=" + name + "\nIsRelative=1\nPath=" + name + "\n";
    platform::FileManager::writeAtomically(data + "/profiles.ini", ini);
    return data + "/" + name;
}

std::string makeSafariFolder() {
    std::string folder = platform::Locations::safariData();
    platform::FileManager::createDirectory(folder, true);
    return folder;
}

HeldDatabase::HeldDatabase(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "pragma locking_mode=exclusive; begin exclusive; commit;", nullptr, nullptr, nullptr),
              SQLITE_OK);
}

HeldDatabase::~HeldDatabase() { sqlite3_close(db_); }

RunningBrowser::RunningBrowser(Lock lock, const std::string& folder, std::optional<uid_t> as) {
    const std::string parentLock = folder + "/.parentlock";
    int ready[2];
    if (::pipe(ready) != 0) {
        ADD_FAILURE() << "no pipe";
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        // Only calls that are safe after fork in a threaded process.
        ::close(ready[0]);
        if (as && (::setgroups(0, nullptr) != 0 || ::setresgid(*as, *as, *as) != 0 || ::setresuid(*as, *as, *as) != 0))
            ::_exit(1);
        if (lock != Lock::chromiumSingleton) {
            // Another user may only read the lock file: a read lock is what such a user can take.
            int fd = as ? ::open(parentLock.c_str(), O_RDONLY) : ::open(parentLock.c_str(), O_RDWR | O_CREAT, 0644);
            struct flock whole {};
            whole.l_type = as ? F_RDLCK : F_WRLCK;
            whole.l_whence = SEEK_SET;
            if (fd < 0 || (lock == Lock::firefoxFcntl ? ::fcntl(fd, F_SETLK, &whole) : ::flock(fd, LOCK_EX | LOCK_NB)) != 0)
                ::_exit(1);
        }
        char byte = 1;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "the browser's process took its lock";
    ::close(ready[0]);
    if (lock == Lock::chromiumSingleton) {
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        const std::string link = folder + "/SingletonLock";
        ::unlink(link.c_str());
        EXPECT_EQ(::symlink((std::string(host) + "-" + std::to_string(pid_)).c_str(), link.c_str()), 0);
    }
}

void RunningBrowser::quit() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

RunningBrowser::~RunningBrowser() { quit(); }

}  // namespace privacytest
