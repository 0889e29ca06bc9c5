#include "Platform/System/TreeRemover.h"

#include "tests/Support/TempDir.h"

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/System/HeldWalk.h"
#include "Platform/System/RootGate.h"

#include "ScratchMount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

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
    }, {}};
    TreeRemover::remove(dir / "tree", hooks);

    EXPECT_TRUE(swapped);
    EXPECT_EQ(FileManager::contentsOfFile(dir / "outside/keep"), "precious");
}

TEST(TreeRemoverTest, InterruptedRemovalStopsAtOnce) {
    testsupport::TempDir dir;
    dir.write("tree/a");
    dir.write("tree/b");
    int removed = 0;
    TreeRemover::Hooks hooks{[&] { return removed == 0; }, [&] { ++removed; }, {}};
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

// Root removing for a user takes, at any depth, entries of the system's accounts and of the user
// alone: another person's entry (a file, a link, a folder with root's files in it) stays, and so do
// the folders holding it, however the person's entry came there.
TEST(TreeRemoverTest, RootRemovingForAUserKeepsEveryEntryOfAnotherPersons) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give entries to others";
    constexpr uid_t requester = 61000, another = 61001;
    testsupport::TempDir dir;
    const auto own = [&](const std::string& relative, uid_t owner) {
        ASSERT_EQ(::lchown((dir / relative).c_str(), owner, owner), 0) << relative;
    };
    for (const char* file : {"tree/roots", "tree/daemons", "tree/nobodys", "tree/requesters", "tree/deep/deeper/theirs",
                             "tree/deep/mine", "tree/theirs-folder/roots"})
        dir.write(file, "x");
    ASSERT_EQ(::symlink("/", (dir / "tree/deep/their-link").c_str()), 0);
    own("tree/daemons", 100);
    own("tree/nobodys", 65534);
    own("tree/requesters", requester);
    own("tree/deep/mine", requester);
    own("tree/deep/deeper/theirs", another);
    own("tree/deep/their-link", another);
    own("tree/theirs-folder", another);
    const platform::RootGate gate(requester);
    TreeRemover::Hooks hooks{{}, {}, {}, &gate};

    EXPECT_EQ(TreeRemover::remove(dir / "tree", hooks), TreeRemover::Status::keptOthers);
    for (const char* kept : {"tree/deep/deeper/theirs", "tree/deep/their-link", "tree/theirs-folder/roots"})
        EXPECT_TRUE(FileManager::fileExists(dir / kept)) << kept;
    for (const char* gone : {"tree/roots", "tree/daemons", "tree/nobodys", "tree/requesters", "tree/deep/mine"})
        EXPECT_FALSE(FileManager::fileExists(dir / gone)) << gone;
    // For none, all goes but the folder of another's, which he may have filled with anything.
    EXPECT_EQ(TreeRemover::remove(dir / "tree"), TreeRemover::Status::keptOpen);
    EXPECT_FALSE(FileManager::fileExists(dir / "tree/deep"));
    EXPECT_TRUE(FileManager::fileExists(dir / "tree/theirs-folder/roots"));
}

// A mounted file system is not part of the folder it is mounted on: its contents stay, and the
// removal fails (a mount point cannot be removed anyway).
TEST(TreeRemoverTest, LeavesFileSystemsMountedInsideTheTree) {
    struct Case {
        const char* name;
        const char* mountAt;  // inside the temporary folder
        bool bind;            // bind "outside" rather than mount a fresh tmpfs
        const char* removed;  // what is asked for
    };
    const Case cases[] = {
        {"tmpfs in the tree", "tree/sub/mnt", false, "tree"},
        {"bind mount in the tree", "tree/sub/mnt", true, "tree"},
        {"the item itself", "tree/sub/mnt", false, "tree/sub/mnt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        dir.write("outside/keep", "precious");
        dir.write("tree/a");
        dir.mkdir(c.mountAt);
        sweepora::fakes::ScratchMount mount(dir / c.mountAt, c.bind ? dir / "outside" : std::string());
        if (!mount.mounted()) GTEST_SKIP() << "mounting needs root";
        if (!c.bind) dir.write(std::string(c.mountAt) + "/keep", "precious");

        EXPECT_EQ(TreeRemover::remove(dir / c.removed), TreeRemover::Status::failed);
        EXPECT_EQ(FileManager::contentsOfFile(dir / c.mountAt + "/keep"), "precious");
    }
}

// A tree deeper than a removal or a walk goes fails cleanly, told by its depth (ELOOP), and its
// bottom stays: neither runs out of descriptors on the way, under the usual limit of 1,024.
TEST(TreeRemoverTest, TooDeepTreeFailsWithoutCrashing) {
    testsupport::TempDir dir;
    const FileDescriptor tree(::open(dir.mkdir("tree").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    FileDescriptor level(::dup(tree.get()));
    for (int depth = 0; depth <= TreeRemover::maxDepth && level.isOpen(); ++depth) {
        ::mkdirat(level.get(), "d", 0700);
        level = FileDescriptor(::openat(level.get(), "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    ASSERT_TRUE(level.isOpen());
    struct stat bottom {};
    ASSERT_EQ(::fstat(level.get(), &bottom), 0);
    level = FileDescriptor();

    rlimit files {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    const rlimit saved = files;
    files.rlim_cur = std::min<rlim_t>(files.rlim_cur, 1024);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
    int visited = 0;
    const HeldWalk::Status walked = HeldWalk::walk(tree.get(), {}, [&](const HeldWalk::Entry&) { return ++visited; });
    errno = 0;
    const TreeRemover::Status removed = TreeRemover::removeContents(tree.get());
    const int reason = errno;
    ::setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_EQ(walked, HeldWalk::Status::failed);
    EXPECT_EQ(visited, TreeRemover::maxDepth);
    EXPECT_EQ(removed, TreeRemover::Status::failed);
    EXPECT_EQ(reason, ELOOP) << std::strerror(reason);
    std::string path = "tree";
    for (int depth = 0; depth <= TreeRemover::maxDepth; ++depth) path += "/d";
    struct stat left {};
    EXPECT_TRUE(::stat((dir / path).c_str(), &left) == 0 && left.st_ino == bottom.st_ino);
}

}  // namespace
}  // namespace platform
