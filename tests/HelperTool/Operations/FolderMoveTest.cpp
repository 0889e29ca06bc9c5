#include "HelperTool/Operations/FolderMove.h"

#include "RecordingSink.h"
#include "ScratchMount.h"
#include "tests/Support/AccessAcl.h"
#include "tests/Support/InodeReuse.h"
#include "tests/Support/ScannedDeleteEntry.h"
#include "tests/Support/SmallVolume.h"
#include "tests/Support/TempDir.h"

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/System/RootGate.h"
#include "Platform/System/SystemLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace sweepora {
namespace {

using platform::FileManager;
using fakes::RecordingSink;

bool logged(const platform::SystemLog::Capture& capture, const std::string& message) {
    for (const std::string& line : capture.lines())
        if (line.ends_with("]: " + message)) return true;
    return false;
}

// A move request as the application sends it, each entry with what its listing saw at its key
// now, under the gate the helper makes for the request.
FolderMove::Answer moveListed(const Folders& request, const std::shared_ptr<ProgressSink>& progress,
                              const Requester& requester) {
    return FolderMove::move(testsupport::asScanned(request), progress, 0, requester, platform::RootGate(requester.uid));
}

Requester self() { return {static_cast<std::uint32_t>(::getuid()), static_cast<std::uint32_t>(::getgid())}; }

// Each answer's category, position and code, without the identities of a moved entry.
Folders codes(const Folders& answer) {
    Folders codes;
    for (const auto& [key, value] : answer)
        codes[key] = {value.begin(), value.begin() + std::min<std::ptrdiff_t>(3, std::ssize(value))};
    return codes;
}

platform::ItemIdentity identityOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return platform::ItemIdentity::of(st);
}

TEST(FolderMoveTest, SwitchesAnEntryOffAndOnAndKeepsItsParkingFolder) {
    testsupport::TempDir dir;
    std::string entry = dir.write(".config/autostart/notes.desktop", "12345");
    std::string other = dir.write(".config/autostart/other.desktop", "x");
    auto sink = std::make_shared<RecordingSink>();

    const platform::ItemIdentity scanned = identityOf(entry);
    FolderMove::Answer off = moveListed({{entry, {2, 5, 9}}, {other, {2, 6}}}, sink, self());
    std::string parked = dir / ".config/autostart Display/notes.desktop";
    EXPECT_TRUE(off.result);
    EXPECT_EQ(codes(off.folders),
              (Folders{{parked, {2, 5, 1}}, {dir / ".config/autostart Display/other.desktop", {2, 6, 1}}}));
    // The answer says what moved: the entry as it was at its name, and as it is at its new one.
    const auto parkedAs = movedIdentitiesOf(off.folders[parked]);
    ASSERT_TRUE(parkedAs);
    EXPECT_EQ(parkedAs->before, scanned);
    EXPECT_EQ(parkedAs->after, identityOf(parked));
    EXPECT_TRUE(FileManager::fileExists(parked));
    using Call = std::pair<std::string, std::int64_t>;
    EXPECT_EQ(sink->processedCalls(), (std::vector<Call>{{entry, 5}, {other, 1}}));

    platform::SystemLog::Capture capture;
    FolderMove::Answer on = moveListed({{parked, {2, 5}}}, nullptr, self());
    EXPECT_TRUE(on.result);
    EXPECT_EQ(codes(on.folders), (Folders{{entry, {2, 5, 1}}}));
    const auto returnedAs = movedIdentitiesOf(on.folders[entry]);
    ASSERT_TRUE(returnedAs);
    EXPECT_EQ(returnedAs->before, parkedAs->after);
    EXPECT_EQ(returnedAs->after, identityOf(entry));
    EXPECT_EQ(FileManager::contentsOfFile(entry), "12345");
    EXPECT_TRUE(logged(capture, "autostart Display"));
    EXPECT_TRUE(logged(capture, "helptool" + entry));
    EXPECT_TRUE(FileManager::isDirectory(dir / ".config/autostart Display")) << "it still parks an entry";

    EXPECT_TRUE(moveListed({{dir / ".config/autostart Display/other.desktop", {2, 6}}}, nullptr, self()).result);
    EXPECT_TRUE(FileManager::isDirectory(dir / ".config/autostart Display")) << "an emptied parking folder stays";
}

TEST(FolderMoveTest, FailedMovesLeaveTheEntryWhereItWas) {
    testsupport::TempDir dir;
    std::string orphan = dir.write("gone/autostart Display/a.desktop");  // the plain folder does not exist
    std::string taken = dir.write(".config/autostart/b.desktop", "mine");
    dir.write(".config/autostart Display/b.desktop", "already parked");
    auto sink = std::make_shared<RecordingSink>();
    FolderMove::Answer answer = moveListed({{orphan, {1, 2}}, {taken, {3, 4}}}, sink, self());

    EXPECT_FALSE(answer.result);
    EXPECT_EQ(answer.folders, (Folders{{orphan, {1, 2, 6}}, {taken, {3, 4, 6}}}));
    EXPECT_FALSE(FileManager::fileExists(dir / "gone/autostart"));
    EXPECT_EQ(FileManager::contentsOfFile(taken), "mine");
    EXPECT_EQ(FileManager::contentsOfFile(dir / ".config/autostart Display/b.desktop"), "already parked");
    EXPECT_TRUE(sink->processedCalls().empty());
}

// The parking folder on another file system: the move must copy, and must not replace what is there.
TEST(FolderMoveTest, MoveAcrossFileSystemsKeepsATakenTarget) {
    testsupport::TempDir dir;
    std::string taken = dir.write("autostart/b.desktop", "mine");
    std::string moved = dir.write("autostart/c.desktop", "free");
    dir.mkdir("autostart Display");
    fakes::ScratchMount mount(dir / "autostart Display");
    if (!mount.mounted()) GTEST_SKIP() << "mounting needs root";
    ::chmod((dir / "autostart Display").c_str(), 0755);  // a parking folder as open as its folder
    ::chmod((dir / "autostart").c_str(), 0755);
    dir.write("autostart Display/b.desktop", "already parked");

    FolderMove::Answer answer = moveListed({{taken, {3, 4}}, {moved, {5, 6}}}, nullptr, self());

    EXPECT_FALSE(answer.result);
    EXPECT_EQ(codes(answer.folders), (Folders{{taken, {3, 4, 6}}, {dir / "autostart Display/c.desktop", {5, 6, 1}}}));
    const auto copied = movedIdentitiesOf(answer.folders[dir / "autostart Display/c.desktop"]);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->after, identityOf(dir / "autostart Display/c.desktop")) << "the copy is what moved";
    EXPECT_EQ(FileManager::contentsOfFile(taken), "mine");
    EXPECT_EQ(FileManager::contentsOfFile(dir / "autostart Display/b.desktop"), "already parked");
    EXPECT_EQ(FileManager::contentsOfFile(dir / "autostart Display/c.desktop"), "free");
    EXPECT_FALSE(FileManager::fileExists(moved));
}

// Root moves entries for a user: only that user's own autostart entries, in folders of the user's.
class FolderMoveAttackTest : public ::testing::Test {
protected:
    static constexpr uid_t user = 65534;
    static constexpr uid_t victim = user - 1;
    static constexpr Requester requester{user, user};

    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to move for another user";
        ::chmod(dir.path().c_str(), 01777);  // shared by every user, as /tmp is
    }

    static void giveTo(const std::string& path, uid_t owner, mode_t mode) {
        ::lchown(path.c_str(), owner, owner);
        ::chmod(path.c_str(), mode);  // after the owner, which clears set-id bits
    }
    // `owner`'s home below the shared folder with its autostart folder, all its own.
    std::string homeOf(uid_t owner, mode_t configMode = 0755) const {
        const std::string home = dir.mkdir("home-" + std::to_string(owner));
        const std::string autostart = dir.mkdir("home-" + std::to_string(owner) + "/.config/autostart");
        giveTo(home, owner, 0755);
        giveTo(home + "/.config", owner, configMode);
        giveTo(autostart, owner, 0755);
        return home;
    }
    // Whether the user can read `path`, tried by a child of its uid.
    static bool userCanRead(const std::string& path) {
        pid_t child = ::fork();
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0) ::_exit(2);
            ::_exit(::open(path.c_str(), O_RDONLY) >= 0 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // The request as sent, what the listing saw or not, under the gate the helper makes for it.
    static FolderMove::Answer moveAsSent(const Folders& request) {
        return FolderMove::move(request, nullptr, 0, requester, platform::RootGate(requester.uid));
    }

    testsupport::TempDir dir;
};

// What the listing saw is what moves. Between the listing and the move the user, who alone with
// root may change the folder, puts something else at the entry's name: it stays there, untouched,
// and no parking folder is made. So does an entry sent without what its listing saw.
TEST_F(FolderMoveAttackTest, OnlyTheEntryItsListingSawMoves) {
    const std::string home = homeOf(user);
    const std::string autostart = home + "/.config/autostart";
    const auto usersFile = [&](const std::string& name, const std::string& text) {
        const std::string path = dir.write("home-65534/.config/autostart/" + name, text);
        giveTo(path, user, 0644);
        return path;
    };
    const auto renamedOver = [](const std::string& from, const std::string& entry) {
        return ::rename(from.c_str(), entry.c_str()) == 0;
    };
    struct Case {
        const char* what;
        std::function<bool(const std::string& entry)> since;  // false: it could not be done here
    };
    const Case cases[] = {
        {"another entry of the user's renamed over it",
         [&](const std::string& entry) { return renamedOver(usersFile("other.desktop", "other"), entry); }},
        {"a link to another entry of the user's",
         [&](const std::string& entry) {
             return ::unlink(entry.c_str()) == 0 && ::symlink(usersFile("target.desktop", "x").c_str(), entry.c_str()) == 0;
         }},
        {"another person's file renamed over it",
         [&](const std::string& entry) {
             const std::string theirs = dir.write("theirs.desktop", "[Desktop Entry]\n");
             giveTo(theirs, victim, 0644);
             return renamedOver(theirs, entry);
         }},
        {"rewritten to its length, its times put back",
         [&](const std::string& entry) {
             struct stat before {};
             if (::lstat(entry.c_str(), &before) != 0) return false;
             const struct timespec back[2] = {before.st_atim, before.st_mtim};
             std::ofstream(entry, std::ios::binary | std::ios::trunc) << std::string(before.st_size, 'r');
             return ::utimensat(AT_FDCWD, entry.c_str(), back, AT_SYMLINK_NOFOLLOW) == 0;
         }},
        {"a new file under its freed inode number",
         [&](const std::string& entry) {
             const std::vector<std::string> reused =
                 testsupport::reuseInodes(autostart, {entry.substr(entry.rfind('/') + 1)});
             return reused.size() == 1 && ::lchown(reused.front().c_str(), user, user) == 0 &&
                    renamedOver(reused.front(), entry);
         }},
    };
    const std::string unlisted = usersFile("unlisted.desktop", "[Desktop Entry]\n");
    EXPECT_EQ(moveAsSent({{unlisted, {0, 0}}}).folders, (Folders{{unlisted, {0, 0, 6}}}));
    EXPECT_TRUE(FileManager::fileExists(unlisted));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string entry = usersFile("listed-" + std::to_string(n++) + ".desktop", "[Desktop Entry]\n");
        const Folders listed = testsupport::asScanned({{entry, {0, 0}}});
        if (!c.since(entry)) GTEST_SKIP() << "could not set up: " << c.what;
        struct stat there {};
        ASSERT_EQ(::lstat(entry.c_str(), &there), 0);
        EXPECT_EQ(moveAsSent(listed).folders, (Folders{{entry, {0, 0, 6}}}));
        EXPECT_EQ(identityOf(entry), platform::ItemIdentity::of(there)) << "what is at the name stays";
        EXPECT_FALSE(FileManager::fileExists(home + "/.config/autostart Display"));
    }
}

// Where another account may add or rename entries in a folder of the move, the name looked at may
// name another file by the time it moves: nothing moves out of such a folder nor into one, however
// well the entry meets its listing.
TEST_F(FolderMoveAttackTest, NothingMovesOutOfOrIntoAFolderAnotherMayChange) {
    struct Case {
        const char* what;
        bool switchOn;
        std::function<bool(const std::string& autostart, const std::string& parking)> open;
    };
    const Case cases[] = {
        {"off, out of a folder everyone may write", false,
         [](const std::string& autostart, const std::string&) { return ::chmod(autostart.c_str(), 0777) == 0; }},
        {"off, out of a folder another user may write by its ACL", false,
         [](const std::string& autostart, const std::string&) { return testsupport::grantWrite(autostart, victim); }},
        {"on, into a folder another user may write by its ACL", true,
         [](const std::string& autostart, const std::string& parking) {
             // The parking folder in the same mode, written by its owner alone.
             return testsupport::grantWrite(parking, user) && testsupport::grantWrite(autostart, victim);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "case-" + std::to_string(n++);
        const std::string above = dir.mkdir(name), autostart = dir.mkdir(name + "/autostart");
        const std::string parking = autostart + " Display";
        giveTo(above, user, 0755);
        giveTo(autostart, user, 0755);
        if (c.switchOn) giveTo(dir.mkdir(name + "/autostart Display"), user, 0755);
        const std::string entry = (c.switchOn ? parking : autostart) + "/notes.desktop";
        std::ofstream(entry) << "[Desktop Entry]\n";
        giveTo(entry, user, 0644);
        if (!c.open(autostart, parking)) GTEST_SKIP() << "no ACLs here";

        EXPECT_EQ(moveListed({{entry, {0, 0}}}, nullptr, requester).folders, (Folders{{entry, {0, 0, 6}}}));
        EXPECT_TRUE(FileManager::fileExists(entry));
        EXPECT_FALSE(FileManager::fileExists((c.switchOn ? autostart : parking) + "/notes.desktop"));
    }
}

TEST_F(FolderMoveAttackTest, TheUsersOwnEntryIsParkedAsTheUsersAndReturned) {
    const std::string home = homeOf(user);
    const std::string entry = dir.write("home-65534/.config/autostart/notes.desktop", "[Desktop Entry]\n");
    giveTo(entry, user, 0644);
    ASSERT_TRUE(moveListed({{entry, {0, 0}}}, nullptr, requester).result);
    struct stat parking {};
    ASSERT_EQ(::lstat((home + "/.config/autostart Display").c_str(), &parking), 0);
    EXPECT_EQ(parking.st_uid, user);
    ASSERT_TRUE(moveListed({{home + "/.config/autostart Display/notes.desktop", {0, 0}}}, nullptr, requester)
                    .result);
    EXPECT_TRUE(FileManager::fileExists(entry));
    EXPECT_TRUE(FileManager::isDirectory(home + "/.config/autostart Display"));
}

// Each key is refused with the same answer, nothing moves, no folder is made and no size is told:
// root's entries, the victim's (in a folder the user cannot open, there or not), a folder of
// root's that every user may write, a link, a file that is no autostart entry.
TEST_F(FolderMoveAttackTest, NothingButTheRequestersOwnEntryMovesOrIsToldOf) {
    const std::string home = homeOf(user);
    const std::string rootEntry = dir.write("etc/xdg/autostart/agent.desktop", "root's");
    homeOf(victim, 0700);
    const std::string victims = dir.write("home-65533/.config/autostart/diary.desktop", "the victim's");
    giveTo(victims, victim, 0600);
    const std::string shared = dir.mkdir("shared");
    const std::string planted = dir.write("shared/autostart/x.desktop", "the user's");
    giveTo(shared, 0, 01777);
    giveTo(shared + "/autostart", user, 0755);
    giveTo(planted, user, 0644);
    const std::string link = home + "/.config/autostart/link.desktop";
    ASSERT_EQ(::symlink(victims.c_str(), link.c_str()), 0);
    ::lchown(link.c_str(), user, user);
    const std::string notEntry = dir.write("home-65534/.config/autostart/notes.txt", "the user's");
    giveTo(notEntry, user, 0644);
    const std::string otherFolder = dir.write("home-65534/.config/Items/a.desktop", "the user's");
    giveTo(home + "/.config/Items", user, 0755);
    giveTo(otherFolder, user, 0644);

    for (const std::string& key : {rootEntry, victims, dir / "home-65533/.config/autostart/none.desktop", planted, link,
                                   notEntry, otherFolder}) {
        auto sink = std::make_shared<RecordingSink>();
        FolderMove::Answer answer = moveListed({{key, {0, 0}}}, sink, requester);
        EXPECT_EQ(answer.folders, (Folders{{key, {0, 0, 6}}})) << key;
        EXPECT_TRUE(sink->processedCalls().empty()) << key;
    }
    EXPECT_EQ(FileManager::contentsOfFile(rootEntry), "root's");
    EXPECT_EQ(FileManager::contentsOfFile(victims), "the victim's");
    EXPECT_EQ(FileManager::contentsOfFile(planted), "the user's");
    for (const std::string& parking : {dir / "etc/xdg/autostart Display", dir / "home-65533/.config/autostart Display",
                                       shared + "/autostart Display", home + "/.config/autostart Display",
                                       home + "/.config/Items Display"})
        EXPECT_FALSE(FileManager::fileExists(parking)) << parking;
}

// Root's own entries, for root: the parking folder is as closed as the folder it stands beside.
TEST_F(FolderMoveAttackTest, ParkingARootEntryExposesItToNoOne) {
    const std::string entry = dir.write("private/autostart/secret.desktop", "root's");
    ::chmod((dir / "private").c_str(), 0700);
    ::chmod((dir / "private/autostart").c_str(), 0700);
    ASSERT_TRUE(moveListed({{entry, {0, 0}}}, nullptr, Requester{0, 0}).result);
    ASSERT_TRUE(FileManager::fileExists(dir / "private/autostart Display/secret.desktop"));
    EXPECT_FALSE(userCanRead(dir / "private/autostart Display/secret.desktop"));
}

TEST_F(FolderMoveAttackTest, AUsersParkingFolderBesideRootsFolderNeitherTakesNorPlants) {
    const std::string secret = dir.write("cfg/autostart/secret.desktop", "root's");
    const std::string parking = dir.mkdir("cfg/autostart Display");
    const std::string planted = dir.write("cfg/autostart Display/preload.desktop", "the user's");
    giveTo(parking, user, 0755);
    giveTo(planted, user, 0644);

    for (const Requester& asking : {requester, Requester{0, 0}}) {
        EXPECT_FALSE(moveListed({{secret, {0, 0}}}, nullptr, asking).result);
        EXPECT_FALSE(moveListed({{planted, {0, 1}}}, nullptr, asking).result);
    }
    EXPECT_EQ(FileManager::contentsOfFile(secret), "root's");
    EXPECT_FALSE(FileManager::fileExists(dir / "cfg/autostart/preload.desktop"));
}

// A key that climbs out of the user's folder with ".." names another folder than its text shows.
TEST_F(FolderMoveAttackTest, AKeyThatClimbsWithDotDotMovesNothing) {
    const std::string home = homeOf(user);
    const std::string diary = dir.write("home-65533/.config/autostart/diary.desktop", "the victim's");
    homeOf(victim, 0700);
    giveTo(diary, victim, 0600);
    const std::string autostart = home + "/.config/autostart";
    for (const std::string& key : {autostart + "/../../../home-65533/.config/autostart/diary.desktop",
                                   "file://" + autostart + "/%2E%2E/%2E%2E/../home-65533/.config/autostart/diary.desktop",
                                   autostart + "/./../autostart/diary.desktop"}) {
        FolderMove::Answer answer = moveListed({{key, {0, 0}}}, nullptr, requester);
        EXPECT_EQ(answer.folders, (Folders{{key, {0, 0, 6}}})) << key;
    }
    EXPECT_EQ(FileManager::contentsOfFile(diary), "the victim's");
}

// The user's autostart folder on a file system of its own: the parking folder beside it is not, so
// the move copies, and the copy stays the user's.
TEST_F(FolderMoveAttackTest, CopyingAUsersSetUidEntryAcrossFileSystemsLeavesItTheUsers) {
    const std::string home = homeOf(user);
    fakes::ScratchMount mount(home + "/.config/autostart");
    if (!mount.mounted()) GTEST_SKIP() << "mounting needs root";
    giveTo(home + "/.config/autostart", user, 0755);
    const std::string tool = dir.write("home-65534/.config/autostart/tool.desktop", "#!/bin/sh\n");
    giveTo(tool, user, 04755);

    FolderMove::Answer answer = moveListed({{tool, {0, 0}}}, nullptr, requester);

    ASSERT_TRUE(answer.result);
    struct stat copied {};
    ASSERT_EQ(::lstat((home + "/.config/autostart Display/tool.desktop").c_str(), &copied), 0);
    EXPECT_EQ(copied.st_uid, user);
    EXPECT_FALSE(copied.st_uid == 0 && (copied.st_mode & S_ISUID)) << "a set-uid program of root's";
}

// Root's own entry in the user's folder is not the user's to move, even where the user could
// rename it themselves.
TEST_F(FolderMoveAttackTest, RootsEntryInTheUsersOwnFolderStaysWhereItIs) {
    const std::string home = homeOf(user);
    const std::string rootsEntry = dir.write("home-65534/.config/autostart/agent.desktop", "root's");
    giveTo(rootsEntry, 0, 04755);

    EXPECT_EQ(moveListed({{rootsEntry, {0, 0}}}, nullptr, requester).folders, (Folders{{rootsEntry, {0, 0, 6}}}));
    EXPECT_EQ(FileManager::contentsOfFile(rootsEntry), "root's");
    EXPECT_FALSE(FileManager::fileExists(home + "/.config/autostart Display/agent.desktop"));
}

// The user's autostart folder on a file system the user controls (one whose files may carry any
// owner, group and mode, as a stick made elsewhere or a FUSE mount does): root copies each entry
// onto the home's file system, and the copy is a program of no group the user is not in (the
// user's supplementary groups count) and with no set-id bit.
TEST_F(FolderMoveAttackTest, RootsCopyAcrossFileSystemsKeepsNoSetIdBitAndNoGroupOfAnothers) {
    constexpr gid_t sharers = 4321;
    const std::string home = homeOf(user);
    const std::string groups = dir.write("group", "root:x:0:\nsharers:x:4321:nobody\nnogroup:x:65534:\n");
    struct Case {
        const char* name;
        gid_t group;
        mode_t mode;
        gid_t copiedGroup;
    };
    const Case cases[] = {
        {"roots-group.desktop", 0, 02755, user},      // a set-gid program of root's group
        {"shared.desktop", sharers, 02755, sharers},  // a group the user is in, besides its own
        {"set-uid.desktop", user, 04755, user},
    };
    const std::string failed = testsupport::onSmallVolume(home + "/.config/autostart", "mode=0755", [&] {
        ASSERT_EQ(::mount(groups.c_str(), "/etc/group", nullptr, MS_BIND, nullptr), 0);
        giveTo(home + "/.config/autostart", user, 0755);
        for (const Case& each : cases) {
            const std::string entry =
                dir.write("home-65534/.config/autostart/" + std::string(each.name), "#!/bin/sh\n");
            ASSERT_EQ(::lchown(entry.c_str(), user, each.group), 0);
            ASSERT_EQ(::chmod(entry.c_str(), each.mode), 0);
            ASSERT_TRUE(moveListed({{entry, {0, 0}}}, nullptr, requester).result) << each.name;
            struct stat copied {};
            ASSERT_EQ(::lstat((home + "/.config/autostart Display/" + each.name).c_str(), &copied), 0) << each.name;
            EXPECT_EQ(copied.st_uid, user) << each.name;
            EXPECT_EQ(copied.st_gid, each.copiedGroup) << each.name;
            EXPECT_EQ(copied.st_mode & 07777, 0755u) << each.name;
        }
        ::umount2("/etc/group", MNT_DETACH);
    });
    if (!failed.empty()) GTEST_SKIP() << "mounting needs root: " << failed;
}

// The user's entry that one named user may read besides her (0600 with an ACL, whose mask its group
// bits show) moved onto another file system: root's copy grants its group nothing, keeping the ACL
// where the file system takes one, and the owner's bits alone where it takes none (ramfs).
TEST_F(FolderMoveAttackTest, RootsCopyAcrossFileSystemsGrantsNoMoreThanTheOriginalsACL) {
    const std::string home = homeOf(user);
    fakes::ScratchMount mount(home + "/.config/autostart");
    if (!mount.mounted()) GTEST_SKIP() << "mounting needs root";
    giveTo(home + "/.config/autostart", user, 0755);
    const std::string parking = home + "/.config/autostart Display";
    // The kernel's form of "user::rw- user:victim:r-- group::--- mask::r-- other::---".
    struct Entry {
        std::uint16_t tag, permissions;
        std::uint32_t id;
    };
    const std::uint32_t version = 2;
    const Entry entries[] = {{0x01, 6, ~0u}, {0x02, 4, victim}, {0x04, 0, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}};
    const std::string acl = std::string(reinterpret_cast<const char*>(&version), sizeof version) +
                            std::string(reinterpret_cast<const char*>(entries), sizeof entries);
    const auto copied = [&](const std::string& name, std::string& list) {
        const std::string entry = dir.write("home-65534/.config/autostart/" + name, "[Desktop Entry]\n");
        giveTo(entry, user, 0600);
        EXPECT_EQ(::setxattr(entry.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
        EXPECT_TRUE(moveListed({{entry, {0, 0}}}, nullptr, requester).result) << name;
        struct stat copy {};
        EXPECT_EQ(::lstat((parking + "/" + name).c_str(), &copy), 0) << name;
        list.assign(64, '\0');
        const ssize_t length = ::getxattr((parking + "/" + name).c_str(), "system.posix_acl_access", list.data(), 64);
        list.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        return copy.st_mode & 07777;
    };

    std::string list;
    EXPECT_EQ(copied("with-acl.desktop", list), 0640u);
    EXPECT_EQ(list, acl);
    const std::string setUp = testsupport::withMountOn(
        parking, [&] { return ::mount("sweepora-test", parking.c_str(), "ramfs", 0, nullptr); },
        [&] {
            giveTo(parking, user, 0755);
            EXPECT_EQ(copied("without-acl.desktop", list), 0600u);
            EXPECT_EQ(list, "");
        });
    if (!setUp.empty()) GTEST_SKIP() << setUp;
}

// The copy checks the very file it opened: one of root's put at the checked name is not copied.
TEST_F(FolderMoveAttackTest, RootsCopyForAUserTakesNoFileOfAnothers) {
    const std::string from = dir.mkdir("from"), to = dir.mkdir("to");
    fakes::ScratchMount mount(from);
    if (!mount.mounted()) GTEST_SKIP() << "mounting needs root";
    const std::string program = dir.write("from/tool.desktop", "#!/bin/sh\n");
    giveTo(program, 0, 04755);
    platform::FileDescriptor fromFolder(::open(from.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    platform::FileDescriptor toFolder(::open(to.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));

    EXPECT_EQ(FileManager::moveItemAt(fromFolder.get(), "tool.desktop", toFolder.get(), {user, user, {}}),
              std::errc::operation_not_permitted);
    EXPECT_FALSE(FileManager::fileExists(to + "/tool.desktop"));
    EXPECT_TRUE(FileManager::fileExists(program));
}

}  // namespace
}  // namespace sweepora
