#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "App/Service/Privacy/BrowserLock.h"
#include "App/Service/Privacy/PrivacyFolderInfo.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"
#include "tests/Support/AsUser.h"

namespace sweepora {
namespace {

using PrivacyInfos::BowserList;
using Lock = privacytest::RunningBrowser::Lock;

std::string file(const std::string& path) { return platform::FileManager::contentsOfFile(path).value_or("<none>"); }

// Each way a browser locks its profile, with the family that judges it.
struct LockCase {
    Lock lock;
    BrowserLock::Family family;
};
const LockCase everyLock[] = {{Lock::chromiumSingleton, BrowserLock::Family::Chromium},
                              {Lock::firefoxFcntl, BrowserLock::Family::Firefox},
                              {Lock::firefoxFlock, BrowserLock::Family::Firefox}};

// The lock is judged as it stands: held while the browser's process lives, not by the lock file
// being there (a browser that crashed leaves it).
TEST(BrowserLock, IsHeldWhileTheBrowsersProcessLives) {
    for (const LockCase& test : everyLock) {
        SCOPED_TRACE(static_cast<int>(test.lock));
        testsupport::TempDir dir;
        const BrowserLock lock(test.family, dir.path());
        EXPECT_FALSE(lock.held()) << "no lock at all";
        privacytest::RunningBrowser browser(test.lock, dir.path());
        EXPECT_TRUE(lock.held());
        browser.quit();
        EXPECT_FALSE(lock.held()) << "the lock files stay, the process is gone";
    }
}

TEST(BrowserLock, AChromiumLockOfAnotherHostIsHeldAndOneOfNoProcessIsNot) {
    testsupport::TempDir dir;
    const BrowserLock lock(BrowserLock::Family::Chromium, dir.path());
    const std::string link = dir / "SingletonLock";
    for (const auto& [target, held] : std::vector<std::pair<std::string, bool>>{
             {"another-host.example-" + std::to_string(::getpid()), true}, {"no pid here", false}, {"host-", false}}) {
        ::unlink(link.c_str());
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        EXPECT_EQ(lock.held(), held) << target;
    }
    ::unlink(link.c_str());
    dir.write("SingletonLock", "a file, not the browser's link");
    EXPECT_FALSE(lock.held());
}

// Another user who may read a profile (a Firefox profile left 0755) can lock its .parentlock for
// reading, or flock it, and a lock link may name another user's process: only a process of the
// profile's owner is the owner's browser. The owner's own lock beside the other's still counts.
TEST(BrowserLock, OnlyAProcessOfTheProfilesOwnerHoldsIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two other users";
    constexpr uid_t owner = 64221, other = 64222;
    for (const LockCase& test : everyLock) {
        SCOPED_TRACE(static_cast<int>(test.lock));
        testsupport::TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        dir.write(".parentlock");
        testsupport::chownTree(dir.path(), owner);
        const BrowserLock lock(test.family, dir.path());
        privacytest::RunningBrowser others(test.lock, dir.path(), other);
        EXPECT_FALSE(lock.held()) << "another user's process";
        if (test.lock == Lock::firefoxFlock) others.quit();  // an exclusive flock has one holder
        privacytest::RunningBrowser owners(test.lock, dir.path(), owner);
        EXPECT_TRUE(lock.held()) << "the owner's process";
        owners.quit();
        EXPECT_FALSE(lock.held());
    }
}

// The owner's clean of a readable Firefox profile that another user's process locks for reading.
TEST(RunningBrowser, AnotherUsersLockOnAReadableFirefoxProfileDoesNotStopTheClean) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    privacytest::BrowserHome home;
    const std::string profile = home.firefoxProfile();
    privacytest::fillFirefox(profile, "/nowhere");
    home.dir().write(profile.substr(home.dir().path().size() + 1) + "/.parentlock");
    ::chmod(home.dir().path().c_str(), 0755);
    ::chmod(profile.c_str(), 0755);
    testsupport::chownTree(home.home(), 64223);
    privacytest::RunningBrowser others(Lock::firefoxFcntl, profile, 64224);
    auto category = PrivacyInfos::getFireFoxInfoList(*PrivacyInfos::fireFoxProfiles());
    auto& cookies = category.details.at(static_cast<std::size_t>(BowserList::Cookie));
    EXPECT_FALSE(TraceKind::of(cookies)->running());
    category.state = -1;
    cookies->state = 1;
    const auto tally = PrivacyFolderInfo::cleanFirefox(category);
    EXPECT_TRUE(tally.failures.empty()) << problemText(tally.failures.at(0).problem);
    EXPECT_EQ(tally.number, 2);
    EXPECT_EQ(privacytest::count(profile + "/cookies.sqlite", "moz_cookies"), 0);
}

// The browser keeps what it read in memory and writes it back: nothing of a running browser's
// profile is written, each of its kinds is said to be running, and the clean says why it left them.
TEST(RunningBrowser, NothingOfAChromiumThatRunsIsWritten) {
    privacytest::BrowserHome home;
    const std::string downloaded = home.dir().write("Downloads/report.pdf", "0123456789");
    const std::string profile = home.chromiumProfile();
    privacytest::fillChromium(profile, downloaded);
    privacytest::RunningBrowser browser(Lock::chromiumSingleton, platform::Locations::chromiumData());
    auto category = PrivacyInfos::getChromeInfoList(*PrivacyInfos::chromiumProfiles());
    for (const auto& node : category.details) {
        const auto* kind = TraceKind::of(node);
        ASSERT_TRUE(kind);
        EXPECT_EQ(kind->running(), node->title != "Downloaded Files") << node->title << ": the user's own files are no store of the browser";
    }
    category.state = 1;
    for (auto& node : category.details) {
        node->state = 1;
        for (auto& record : node->children) record->state = 1;
    }
    const std::string cookies = file(profile + "/Cookies"), history = file(profile + "/History"),
                      logins = file(profile + "/Login Data");
    auto tally = PrivacyFolderInfo::cleanChrome(category);
    EXPECT_EQ(file(profile + "/Cookies"), cookies);
    EXPECT_EQ(file(profile + "/History"), history);
    EXPECT_EQ(file(profile + "/Login Data"), logins);
    EXPECT_TRUE(platform::FileManager::fileExists(profile + "/Local Storage/https_a.test_0.localstorage"));
    EXPECT_FALSE(platform::FileManager::fileExists(downloaded));
    EXPECT_EQ(tally.number, 1) << "the downloaded file only";
    EXPECT_THAT(tally.failures, ::testing::IsSupersetOf({CleanFailure{"Chromium: Default/Cookies", DatabaseProblem::Running},
                                                         CleanFailure{"Chromium: Default/History", DatabaseProblem::Running},
                                                         CleanFailure{"Chromium: Default/Local Storage", DatabaseProblem::Running}}));
    for (const auto& failure : tally.failures) EXPECT_EQ(failure.problem, DatabaseProblem::Running) << failure.store;
    EXPECT_EQ(category.details.at(static_cast<std::size_t>(BowserList::Cookie))->children.size(), 3u);

    browser.quit();
    auto after = PrivacyFolderInfo::cleanChrome(category);
    EXPECT_TRUE(after.failures.empty());
    EXPECT_EQ(privacytest::count(profile + "/Cookies", "cookies"), 0);
}

TEST(RunningBrowser, NothingOfAFirefoxThatHoldsItsProfileIsWritten) {
    for (Lock lock : {Lock::firefoxFcntl, Lock::firefoxFlock}) {
        SCOPED_TRACE(static_cast<int>(lock));
        privacytest::BrowserHome home;
        const std::string profile = home.firefoxProfile();
        privacytest::fillFirefox(profile, "/nowhere");
        privacytest::RunningBrowser browser(lock, profile);
        auto category = PrivacyInfos::getFireFoxInfoList(*PrivacyInfos::fireFoxProfiles());
        category.state = -1;
        for (auto kind : {BowserList::Visit, BowserList::Cookie, BowserList::Login}) {
            auto& node = category.details.at(static_cast<std::size_t>(kind));
            ASSERT_FALSE(node->children.empty());
            EXPECT_TRUE(TraceKind::of(node)->running());
            node->state = 1;
        }
        const std::string places = file(profile + "/places.sqlite"), cookies = file(profile + "/cookies.sqlite"),
                          logins = file(profile + "/logins.json");
        auto tally = PrivacyFolderInfo::cleanFirefox(category);
        EXPECT_EQ(tally.number, 0);
        EXPECT_THAT(tally.failures,
                    ::testing::UnorderedElementsAre(
                        CleanFailure{"Firefox: abcd.default-esr/places.sqlite", DatabaseProblem::Running},
                        CleanFailure{"Firefox: abcd.default-esr/cookies.sqlite", DatabaseProblem::Running},
                        CleanFailure{"Firefox: abcd.default-esr/logins.json", DatabaseProblem::Running}));
        EXPECT_EQ(file(profile + "/places.sqlite"), places);
        EXPECT_EQ(file(profile + "/cookies.sqlite"), cookies);
        EXPECT_EQ(file(profile + "/logins.json"), logins);
    }
}

// How many descriptors of this process are open on `path`.
int openedHere(const std::string& path) {
    int count = 0;
    for (const auto& name : platform::FileManager::contentsOfDirectory("/proc/self/fd")) {
        char target[4096];
        const std::string link = "/proc/self/fd/" + name;
        ssize_t length = ::readlink(link.c_str(), target, sizeof target);
        if (length > 0 && std::string(target, static_cast<std::size_t>(length)) == path) ++count;
    }
    return count;
}

// A browser that starts once the clean has looked at the lock and opened the database, while it
// waits for the database's write lock: the transaction keeps the write out.
TEST(RunningBrowser, ABrowserThatStartsWhileTheCleanWaitsIsKeptOut) {
    privacytest::BrowserHome home;
    const std::string profile = home.chromiumProfile();
    privacytest::fillChromium(profile, "/nowhere");
    auto category = PrivacyInfos::getChromeInfoList(*PrivacyInfos::chromiumProfiles());
    category.state = -1;
    category.details.at(static_cast<std::size_t>(BowserList::Cookie))->state = 1;
    const std::string database = profile + "/Cookies", before = file(database);

    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
    const int ours = openedHere(database);
    CleanTally tally;
    std::thread clean([&] { tally = PrivacyFolderInfo::cleanChrome(category); });
    // The clean looks at the lock before it opens the database.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool opened = false;
    while (!(opened = openedHere(database) > ours) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto browser = std::make_unique<privacytest::RunningBrowser>(privacytest::RunningBrowser::Lock::chromiumSingleton,
                                                                 platform::Locations::chromiumData());
    sqlite3_exec(writer, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    clean.join();
    EXPECT_TRUE(opened);
    EXPECT_EQ(tally.number, 0);
    ASSERT_EQ(tally.failures.size(), 1u);
    // Running when it looked again inside its transaction; Locked had its wait ended first.
    EXPECT_THAT(tally.failures[0].problem, ::testing::AnyOf(DatabaseProblem::Running, DatabaseProblem::Locked));
    EXPECT_EQ(file(database), before);
}

}  // namespace
}  // namespace sweepora
