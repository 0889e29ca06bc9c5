#pragma once
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "App/Service/Privacy/BinaryCookies.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

struct sqlite3;

namespace privacytest {

// The whole schemas of a current History and places.sqlite, read from the files beside the fixtures.
const std::string& chromiumHistorySchema();
const std::string& firefoxPlacesSchema();
// The tables of the real browsers' other databases that the engine reads, as the browsers create them.
extern const char* const chromiumCookiesSchema;
extern const char* const chromiumLoginDataSchema;
extern const char* const chromiumWebDataSchema;
extern const char* const firefoxCookiesSchema;
extern const char* const firefoxFormHistorySchema;
extern const char* const safariHistorySchema;
extern const char* const safariStorageTrackerSchema;

// Runs `statements` on the database at `path`, creating it (fixtures only); fails the test on error.
void sql(const std::string& path, const std::string& statements);
// The first column of every row of `query`, one line each.
std::string column(const std::string& path, const std::string& query);
int64_t count(const std::string& path, const std::string& table);

// Profile folders below the places as they stand now: a Chromium profile ("Default", "Profile 1")
// under the Chromium data folder, a Firefox profile listed in profiles.ini, the Safari folder.
std::string makeChromiumProfile(const std::string& name = "Default");
std::string makeFirefoxProfile(const std::string& name = "abcd.default-esr");
std::string makeSafariFolder();

// A home folder of fixture browser profiles below a redirected root.
class BrowserHome {
public:
    BrowserHome();
    std::string home() const;
    std::string chromiumProfile(const std::string& name = "Default") const { return makeChromiumProfile(name); }
    std::string firefoxProfile(const std::string& name = "abcd.default-esr") const { return makeFirefoxProfile(name); }
    std::string safariFolder() const { return makeSafariFolder(); }
    const testsupport::TempDir& dir() const { return dir_; }

private:
    testsupport::TempDir dir_;
    testsupport::RedirectedPlaces places_;
};

// A database held the way a running browser holds it: an exclusive lock kept until this goes.
class HeldDatabase {
public:
    explicit HeldDatabase(const std::string& path);
    ~HeldDatabase();

private:
    sqlite3* db_ = nullptr;
};

// A browser running on a profile, as its lock shows it: another process of this host that holds
// Firefox's .parentlock (with fcntl, or with flock) or that Chromium's SingletonLock names. quit()
// ends that process and leaves the lock files behind, as a browser that crashed does.
class RunningBrowser {
public:
    enum class Lock { chromiumSingleton, firefoxFcntl, firefoxFlock };
    // `folder`: Chromium's data folder, or the Firefox profile. With `as`, the process has that
    // user's ids and opens an existing .parentlock for reading only (an fcntl lock is then a read
    // lock), as a user who may only read the profile can.
    RunningBrowser(Lock lock, const std::string& folder, std::optional<uid_t> as = std::nullopt);
    ~RunningBrowser();
    void quit();

private:
    int pid_ = -1;
};

}  // namespace privacytest

namespace privacytest {

// Microseconds since 1601 of a Unix time, as Chromium stores times.
int64_t chromiumTime(int64_t unixSeconds);

// A Chromium profile with, in History: pages a.test (visited twice) and b.test (once), downloads of
// `downloaded` (an existing file) and of a file that is gone, and the search term "kittens"; in
// Cookies: two cookies of a.test made at the same instant (names "one", "two") and one of b.test; in
// Login Data one login; in Web Data two autofill entries; in Local Storage the folder "leveldb" and
// the file "https_a.test_0.localstorage" with its journal.
void fillChromium(const std::string& profile, const std::string& downloaded);
// A Firefox profile: two visits of a.test, one download annotation of `downloaded` plus an annotation
// of another kind, the keyword "k" of a.test, two cookies, one form entry, logins.json with logins 7
// and 8, and a storage folder.
void fillFirefox(const std::string& profile, const std::string& downloaded);
// One cookie record of the binary cookie file, in the layout Safari writes.
sweepora::BinaryCookie cookieRecord(const std::string& domain, const std::string& name, const std::string& path);
// The Safari folder: two visits, a download list of `downloaded` (entries "dl-1" and "dl-2"), one
// local-storage origin with its file, and a cookie file with cookies of a.test (names one, two) and
// b.test.
void fillSafari(const std::string& folder, const std::string& downloaded);

}  // namespace privacytest
