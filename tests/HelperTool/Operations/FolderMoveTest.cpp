#include "HelperTool/Operations/FolderMove.h"

#include "RecordingSink.h"
#include "ScratchMount.h"
#include "tests/Support/TempDir.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/System/SystemLog.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

TEST(FolderMoveTest, SwitchesAnItemOffAndOnAgain) {
    testsupport::TempDir dir;
    std::string item = dir.write("Library/Items/a.plist", "12345");
    auto sink = std::make_shared<RecordingSink>();

    FolderMove::Answer off = FolderMove::move({{item, {2, 5, 9}}}, sink, 0);
    std::string parked = dir / "Library/Items Display/a.plist";
    EXPECT_TRUE(off.result);
    EXPECT_EQ(off.folders, (Folders{{parked, {2, 5, 1}}}));
    EXPECT_TRUE(FileManager::fileExists(parked));
    using Call = std::pair<std::string, std::int64_t>;
    EXPECT_EQ(sink->processedCalls(), (std::vector<Call>{{item, 5}}));

    platform::SystemLog::Capture capture;
    FolderMove::Answer on = FolderMove::move({{parked, {2, 5}}}, nullptr, 0);
    EXPECT_TRUE(on.result);
    EXPECT_EQ(on.folders, (Folders{{item, {2, 5, 1}}}));
    EXPECT_EQ(FileManager::contentsOfFile(item), "12345");
    EXPECT_TRUE(logged(capture, "Items Display"));
    EXPECT_TRUE(logged(capture, "helptool" + item));
}

TEST(FolderMoveTest, ParkingMarkInTheMiddleOfTheNameCounts) {
    testsupport::TempDir dir;
    dir.mkdir("X Y");
    std::string item = dir.write("X Display Y/item");
    FolderMove::Answer answer = FolderMove::move({{item, {0, 1}}}, nullptr, 0);
    EXPECT_EQ(answer.folders, (Folders{{dir / "X Y/item", {0, 1, 1}}}));
}

TEST(FolderMoveTest, FailedMovesLeaveTheItemWhereItWas) {
    testsupport::TempDir dir;
    std::string orphan = dir.write("Gone Display/a");         // the plain folder does not exist
    std::string taken = dir.write("Items/b", "mine");
    dir.write("Items Display/b", "already parked");
    auto sink = std::make_shared<RecordingSink>();
    FolderMove::Answer answer = FolderMove::move({{orphan, {1, 2}}, {taken, {3, 4}}}, sink, 0);

    EXPECT_FALSE(answer.result);
    EXPECT_EQ(answer.folders, (Folders{{orphan, {1, 2, 6}}, {taken, {3, 4, 6}}}));
    EXPECT_FALSE(FileManager::fileExists(dir / "Gone"));
    EXPECT_EQ(FileManager::contentsOfFile(taken), "mine");
    EXPECT_EQ(FileManager::contentsOfFile(dir / "Items Display/b"), "already parked");
    EXPECT_TRUE(sink->processedCalls().empty());
}

// The parking folder on another file system: the move must copy, and must not replace what is there.
TEST(FolderMoveTest, MoveAcrossFileSystemsKeepsATakenTarget) {
    testsupport::TempDir dir;
    std::string taken = dir.write("Items/b", "mine");
    std::string moved = dir.write("Items/c", "free");
    dir.mkdir("Items Display");
    fakes::ScratchMount mount(dir / "Items Display");
    if (!mount.mounted()) GTEST_SKIP() << "mounting needs root";
    ::chmod((dir / "Items Display").c_str(), 0755);  // a parking folder as open as its folder
    dir.write("Items Display/b", "already parked");

    FolderMove::Answer answer = FolderMove::move({{taken, {3, 4}}, {moved, {5, 6}}}, nullptr, 0);

    EXPECT_FALSE(answer.result);
    EXPECT_EQ(answer.folders, (Folders{{taken, {3, 4, 6}}, {dir / "Items Display/c", {5, 6, 1}}}));
    EXPECT_EQ(FileManager::contentsOfFile(taken), "mine");
    EXPECT_EQ(FileManager::contentsOfFile(dir / "Items Display/b"), "already parked");
    EXPECT_EQ(FileManager::contentsOfFile(dir / "Items Display/c"), "free");
    EXPECT_FALSE(FileManager::fileExists(moved));
}

// Root moves items for a user who may not touch them: the move must hand nothing to that user.
class FolderMoveAttackTest : public ::testing::Test {
protected:
    static constexpr uid_t user = 65534;

    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to move for another user";
        ::chmod(dir.path().c_str(), 01777);  // shared by every user, as /tmp is
        secret = dir.write("private/secret", "root's");
        ::chmod((dir / "private").c_str(), 0700);  // root's alone: its 0644 file is out of reach
    }

    static void giveToUser(const std::string& path, mode_t mode) {
        ::lchown(path.c_str(), user, user);
        ::chmod(path.c_str(), mode);  // after the owner, which clears set-id bits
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

    testsupport::TempDir dir;
    std::string secret;
};

TEST_F(FolderMoveAttackTest, ParkingARootItemExposesItToNoOne) {
    FolderMove::move({{secret, {0, 0}}}, nullptr, 0);
    ASSERT_TRUE(FileManager::fileExists(dir / "private Display/secret"));
    EXPECT_FALSE(userCanRead(dir / "private Display/secret"));
}

TEST_F(FolderMoveAttackTest, AUsersParkingFolderNeitherTakesNorPlants) {
    std::string parking = dir.mkdir("private Display");
    std::string planted = dir.write("private Display/preload", "the user's");
    giveToUser(parking, 0755);
    giveToUser(planted, 0644);

    FolderMove::Answer taken = FolderMove::move({{secret, {0, 0}}}, nullptr, 0);
    FolderMove::Answer plant = FolderMove::move({{planted, {0, 1}}}, nullptr, 0);

    EXPECT_FALSE(taken.result);
    EXPECT_FALSE(plant.result);
    EXPECT_EQ(FileManager::contentsOfFile(secret), "root's");
    EXPECT_FALSE(FileManager::fileExists(dir / "private/preload"));
}

// The requester's trash in a folder every user shares, another user's private folder beside it:
// a key that climbs out of the trash with ".." would make that folder's parent the folder to move
// from, and park the private folder inside the requester's trash.
TEST_F(FolderMoveAttackTest, AKeyThatClimbsWithDotDotMovesNothing) {
    constexpr uid_t victim = user - 1;
    const std::string trash = dir.mkdir(".Trash-65534");
    giveToUser(trash, 0700);
    const std::string diary = dir.write("victim/diary", "the victim's");
    ::chown((dir / "victim").c_str(), victim, victim);
    ::chmod((dir / "victim").c_str(), 0700);

    for (const std::string& key : {trash + "/../victim", "file://" + trash + "/%2E%2E/victim", trash + "/./../victim"}) {
        FolderMove::Answer answer = FolderMove::move({{key, {0, 0}}}, nullptr, 0);
        EXPECT_EQ(answer.folders, (Folders{{key, {0, 0, 6}}})) << key;
    }
    EXPECT_EQ(FileManager::contentsOfFile(diary), "the victim's");
    EXPECT_FALSE(FileManager::fileExists(trash + "/.. Display"));
}

// /tmp on a file system of its own: the parking folder beside it is not, so the move copies.
TEST_F(FolderMoveAttackTest, CopyingAUsersSetUidFileAcrossFileSystemsLeavesItTheUsers) {
    std::string shared = dir.mkdir("tmp");
    fakes::ScratchMount mount(shared);
    if (!mount.mounted()) GTEST_SKIP() << "mounting needs root";
    ::chmod(shared.c_str(), 01777);
    std::string tool = dir.write("tmp/tool", "#!/bin/sh\n");
    giveToUser(tool, 04755);

    FolderMove::Answer answer = FolderMove::move({{tool, {0, 0}}}, nullptr, 0);

    ASSERT_TRUE(answer.result);
    struct stat copied {};
    ASSERT_EQ(::lstat((dir / "tmp Display/tool").c_str(), &copied), 0);
    EXPECT_EQ(copied.st_uid, user);
    EXPECT_FALSE(copied.st_uid == 0 && (copied.st_mode & S_ISUID)) << "a set-uid program of root's";
}

}  // namespace
}  // namespace sweepora
