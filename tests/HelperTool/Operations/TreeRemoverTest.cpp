#include "Platform/System/TreeRemover.h"

#include "tests/Support/TempDir.h"

#include "Platform/Foundation/FileManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace platform {
namespace {

TEST(TreeRemoverTest, FolderSwappedForALinkMidRemovalCannotRedirectIt) {
    testsupport::TempDir dir;
    dir.write("outside/keep", "precious");
    dir.write("tree/a");
    dir.write("tree/sub/f");
    bool swapped = false;
    // After the first removal, whatever was not entered yet is replaced by a link to outside.
    TreeRemover::Hooks hooks{{}, [&] {
        if (swapped) return;
        swapped = true;
        if (FileManager::isDirectory(dir / "tree/sub")) {
            ASSERT_EQ(std::rename((dir / "tree/sub").c_str(), (dir / "moved").c_str()), 0);
            ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "tree/sub").c_str()), 0);
        }
    }};
    TreeRemover::remove(dir / "tree", hooks);

    EXPECT_TRUE(swapped);
    EXPECT_EQ(FileManager::contentsOfFile(dir / "outside/keep"), "precious");
}

TEST(TreeRemoverTest, InterruptedRemovalStopsAtOnce) {
    testsupport::TempDir dir;
    dir.write("tree/a");
    dir.write("tree/b");
    int removed = 0;
    TreeRemover::Hooks hooks{[&] { return removed == 0; }, [&] { ++removed; }};
    EXPECT_EQ(TreeRemover::remove(dir / "tree", hooks), TreeRemover::Status::interrupted);
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(FileManager::isDirectory(dir / "tree"));
}

TEST(TreeRemoverTest, RefusesPathsWithoutALastComponent) {
    testsupport::TempDir dir;
    dir.write("x/file");
    for (const std::string& path : {std::string("/"), std::string(""), dir / "x/.", dir / "x/.."})
        EXPECT_EQ(TreeRemover::remove(path), TreeRemover::Status::failed) << path;
    EXPECT_EQ(TreeRemover::remove(dir / "nothing"), TreeRemover::Status::missing);
    EXPECT_EQ(TreeRemover::remove(dir / "x/"), TreeRemover::Status::removed);
}

}  // namespace
}  // namespace platform
