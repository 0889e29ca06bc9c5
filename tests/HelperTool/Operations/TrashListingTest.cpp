#include "HelperTool/Operations/TrashListing.h"

#include "RecordingSink.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace sweepora {
namespace {

using fakes::RecordingSink;
namespace fs = std::filesystem;

constexpr std::uint32_t user = 4242;

void ownTree(const std::string& path, std::uint32_t uid) {
    ::lchown(path.c_str(), uid, uid);
    for (const auto& entry : fs::recursive_directory_iterator(path)) ::lchown(entry.path().c_str(), uid, uid);
}

TEST(TrashListingTest, ListsEveryItemBelowTheRequestersTrashFoldersWithTheirFirstInteger) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give folders to a user";
    testsupport::TempDir dir;
    const std::string trash = dir / "volume/.Trash-4242", shared = dir / "volume/.Trash/4242";
    dir.write("volume/.Trash-4242/sub/one");
    dir.write("volume/.Trash-4242/sub/.two");
    dir.write("volume/.Trash/4242/three");
    dir.mkdir("other/.Trash-4242");
    ownTree(trash, user);
    ownTree(shared, user);
    ownTree(dir / "other/.Trash-4242", user);
    auto sink = std::make_shared<RecordingSink>();
    TrashListing::getUSBTrashInfo({{trash, {4, 9}}, {shared, {5}}, {dir / "other/.Trash-4242", {1}},
                                   {dir / "missing/.Trash-4242", {2}}},
                                  user, sink, 0);

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->result);
    EXPECT_EQ(answer->folders, (Folders{{trash + "/sub", {4}},
                                        {trash + "/sub/one", {4}},
                                        {trash + "/sub/.two", {4}},
                                        {shared + "/three", {5}}}));
}

// A user asks for folders that are not its trash: root's, another user's, one reached through a
// link of its own, a relative key. Nothing below them may be named in the answer.
TEST(TrashListingTest, ListsNothingOutsideTheRequestersOwnTrash) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give folders to a user";
    testsupport::TempDir dir;
    dir.write("root/secret-name");
    dir.write("home/other/.Trash-65534/their-file");
    ownTree(dir / "home/other", 65534);
    dir.write("volume/.Trash-4242/mine");
    ownTree(dir / "volume/.Trash-4242", user);
    dir.mkdir("linked");
    fs::create_directory_symlink(dir / "root", dir / "linked/.Trash-4242");
    ::lchown((dir / "linked").c_str(), user, user);
    ::lchown((dir / "linked/.Trash-4242").c_str(), user, user);
    dir.mkdir("roots/.Trash-4242");
    dir.write("roots/.Trash-4242/kept-by-root");
    ASSERT_EQ(::chdir((dir / "volume").c_str()), 0);

    const Folders answer = TrashListing::list({{dir / "root", {1}},
                                               {dir / "home/other", {2}},
                                               {dir / "home/other/.Trash-65534", {3}},
                                               {dir / "linked/.Trash-4242", {4}},
                                               {dir / "roots/.Trash-4242", {5}},
                                               {".Trash-4242", {6}}},
                                              user);
    ASSERT_EQ(::chdir("/"), 0);
    EXPECT_EQ(answer, Folders{});
}

// Folders in the requester's trash that are not its own (another user's private folder moved in,
// one of root's): named, never entered, so nothing inside them is disclosed.
TEST(TrashListingTest, EntersOnlyTheRequestersOwnFoldersBelowItsTrash) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give folders to users";
    testsupport::TempDir dir;
    const std::string trash = dir / "volume/.Trash-4242";
    dir.write("volume/.Trash-4242/mine/inner");
    dir.write("volume/.Trash-4242/moved-in/victims-secret-name");
    dir.write("volume/.Trash-4242/roots/root-secret-name");
    ownTree(trash, user);
    ownTree(trash + "/moved-in", 65533);
    ::chmod((trash + "/moved-in").c_str(), 0700);
    ownTree(trash + "/roots", 0);

    const Folders answer = TrashListing::list({{trash, {1}}, {dir / "volume/.Trash-4242/../.Trash-4242", {2}}}, user);
    EXPECT_EQ(
        answer,
        (Folders{
            {trash + "/mine", {1}}, {trash + "/mine/inner", {1}}, {trash + "/moved-in", {1}}, {trash + "/roots", {1}}}));
}

}  // namespace
}  // namespace sweepora
