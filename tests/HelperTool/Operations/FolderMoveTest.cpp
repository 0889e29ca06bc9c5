#include "HelperTool/Operations/FolderMove.h"

#include "RecordingSink.h"
#include "ScratchMount.h"
#include "tests/Support/TempDir.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/System/SystemLog.h"

#include <gtest/gtest.h>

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
    dir.write("Items Display/b", "already parked");

    FolderMove::Answer answer = FolderMove::move({{taken, {3, 4}}, {moved, {5, 6}}}, nullptr, 0);

    EXPECT_FALSE(answer.result);
    EXPECT_EQ(answer.folders, (Folders{{taken, {3, 4, 6}}, {dir / "Items Display/c", {5, 6, 1}}}));
    EXPECT_EQ(FileManager::contentsOfFile(taken), "mine");
    EXPECT_EQ(FileManager::contentsOfFile(dir / "Items Display/b"), "already parked");
    EXPECT_EQ(FileManager::contentsOfFile(dir / "Items Display/c"), "free");
    EXPECT_FALSE(FileManager::fileExists(moved));
}

}  // namespace
}  // namespace sweepora
