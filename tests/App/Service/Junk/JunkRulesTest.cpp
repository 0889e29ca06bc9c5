/*
 * Builds small folder trees in a temporary directory and checks which entries a system junk scan
 * offers from them. The first two tests go through `offered`, which scans one root as one category
 * and gives back the names relative to that root; the link test runs a feature of two categories
 * itself. Age, ownership, open handles and file kind are set on the real file system, so a tree
 * has to be finished before its entries are aged, and files held open must stay open until the
 * last scan is over. The last test asks the name rule directly, without a scan.
 */
#include "App/Service/Junk/JunkRules.h"
#include "App/Service/Junk/SystemJunkService.h"
#include "tests/App/Service/Junk/JunkTestSupport.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

namespace junktest {
namespace {

namespace fs = std::filesystem;

// A generic lambda can be passed to the `run` template as one object; conversions of the callbacks
// to the scanner's parameter types happen at the call inside it.
auto systemJunk = [](auto&&... arguments) { SystemJunkService::scanSystemJunk(arguments...); };

// Call this after the last write below a folder: creating an entry renews the folder's own time
// and would undo its age.
void age(const std::string& path, std::chrono::hours by = std::chrono::hours(48)) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - by);
}

// A socket bound at `path`, closed again: the socket file stays.
void makeSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The strict comparison leaves room for a closing zero byte, which the zero-initialized
    // address already holds after the copied path.
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    close(fd);
}

// The names below `root` a scan of one category of `type` offers, in each version.
std::set<std::string> offered(const std::string& root, const std::string& type, const std::string& version) {
    // A single category means its result lies at index 0; `at` below throws if the scan reported
    // none.
    const Record record = run(systemJunk, feature(911, {{CategoryKind::Clean, {{root, type}}}}), version);
    std::set<std::string> names;
    // Cuts the root and the slash after it, so "/t/log/apt/x.gz" below "/t/log" becomes
    // "apt/x.gz". The root must therefore come without a trailing slash.
    for (const auto& node : record.results.at(0).first) names.insert(node->url.path().substr(root.size() + 1));
    return names;
}

TEST(JunkRules, LogFoldersOfferOnlyRotatedLogsNobodyHoldsOpen) {
    testsupport::TempDir dir;
    const std::string logs = dir / "log";
    for (const char* name : {"syslog", "syslog.1", "dpkg.log.2.gz", "Xorg.0.log.old", "auth.log.xz", "apt/history.log.1.gz",
                             "kern.log", "wtmp", "wtmp.1", "btmp.1.gz", "lastlog", "journal/m/system.journal.1",
                             "held.log.1", "name.", "tool.log.1a"})
        dir.write("log/" + std::string(name), "line\n");
    // The link has a rotated name and points to a file that is itself offered, so only its being a
    // link keeps it out of the result.
    fs::create_symlink(logs + "/syslog.1", logs + "/link.1");
    // Nothing in its name sets held.log.1 apart from syslog.1; the open stream does. It has to
    // outlive both scans.
    std::ifstream held(logs + "/held.log.1");  // a process still writes it
    ASSERT_TRUE(held.is_open());

    const std::set<std::string> rotated{"Xorg.0.log.old", "apt/history.log.1.gz", "auth.log.xz", "dpkg.log.2.gz", "syslog.1"};
    EXPECT_EQ(offered(logs, "RotatedLogs", "pro"), rotated);
    EXPECT_EQ(offered(logs, "RotatedLogs", "regular"), rotated);  // the tree is the user's: each may go
}

TEST(JunkRules, TemporaryFoldersOfferOnlyTheUsersOwnQuietEntries) {
    testsupport::TempDir dir;
    const std::string tmp = dir / "tmp";
    dir.write("tmp/old.txt", "o");
    dir.write("tmp/fresh.txt", "f");
    dir.write("tmp/oldfolder/inside.txt", "i");
    dir.write("tmp/busyfolder/recent.txt", "r");
    dir.write("tmp/systemd-private-abc-colord.service-x/tmp/f", "s");
    dir.write("tmp/x.lock", "l");
    dir.write("tmp/held.bin", "h");
    dir.write("tmp/socketfolder/keep", "k");
    makeSocket(tmp + "/socketfolder/agent");
    makeSocket(tmp + "/sock");
    ASSERT_EQ(mkfifo((tmp + "/fifo").c_str(), 0600), 0);
    // Not aged below, because `last_write_time` follows links and would set the time of old.txt
    // instead.
    fs::create_symlink(tmp + "/old.txt", tmp + "/link");
    // fresh.txt and busyfolder/recent.txt are left out and keep their new times. busyfolder itself
    // is aged, so what holds it back is the recent file inside it, just as socketfolder is held
    // back by the socket in it.
    for (const char* name : {"old.txt", "oldfolder/inside.txt", "oldfolder", "busyfolder", "systemd-private-abc-colord.service-x/tmp/f",
                             "systemd-private-abc-colord.service-x/tmp", "systemd-private-abc-colord.service-x", "x.lock",
                             "held.bin", "socketfolder/keep", "socketfolder/agent", "socketfolder", "sock", "fifo"})
        age(tmp + "/" + name);
    // Giving a file to another user takes root, so the foreign file is part of the tree only then;
    // the expected result is the same either way.
    const bool root = geteuid() == 0;
    if (root) {
        dir.write("tmp/theirs.txt", "t");
        ASSERT_EQ(chown((tmp + "/theirs.txt").c_str(), 65534, 65534), 0);
        age(tmp + "/theirs.txt");
    }
    std::ifstream held(tmp + "/held.bin");
    ASSERT_TRUE(held.is_open());

    // oldfolder is offered as one entry, without a row of its own for inside.txt.
    EXPECT_EQ(offered(tmp, "StaleTemporary", "pro"), (std::set<std::string>{"old.txt", "oldfolder"}));
    EXPECT_EQ(offered(tmp, "StaleTemporary", "regular"), (std::set<std::string>{"old.txt", "oldfolder"}));
}

TEST(JunkRules, ALinkIsNeverACacheOrPlainItem) {
    testsupport::TempDir dir;
    dir.write("cache/real.bin", "12");
    dir.write("elsewhere/secret", "1234");
    fs::create_symlink(dir / "elsewhere", dir / "cache/folder-link");
    fs::create_symlink(dir / "elsewhere/secret", dir / "cache/file-link");
    dir.write("deep/app/blob", "123");
    fs::create_symlink(dir / "elsewhere", dir / "deep/app/link");
    // The same cache folder is scanned under two category kinds, and the second root has another
    // table type, so the link rule is checked on several paths through the scanner.
    const FeatureInfo info = feature(912, {{CategoryKind::SystemCache, {{dir / "cache", "Folder"}, {dir / "deep", "SystemCache"}}},
                                           {CategoryKind::Clean, {{dir / "cache", "Folder"}}}});
    const Record record = run(systemJunk, info, "pro");
    for (int64_t category : {0, 1})
        for (const auto& node : record.results.at(category).first)
            EXPECT_EQ(node->url.path().find("link"), std::string::npos) << node->url.path();
}

TEST(JunkRules, RotatedLogNames) {
    // The last ending decides: digits alone, gz, xz or old, after a name that is not empty. "a.1x"
    // mixes digits with a letter, "a." has nothing after the dot, and ".gz" and ".1" have nothing
    // before it.
    for (const char* yes : {"a.gz", "a.1", "a.log.12", "a.xz", "a.old", "Xorg.1.log.old"}) EXPECT_TRUE(JunkRules::isRotatedLogName(yes)) << yes;
    for (const char* no : {"a", "a.log", ".gz", "a.", "a.1x", "gz", ".1"}) EXPECT_FALSE(JunkRules::isRotatedLogName(no)) << no;
}

}  // namespace
}  // namespace junktest
