#include "Platform/System/SafePath.h"

#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Where a walk ends: the inode of the folder it opened, or the errno of its refusal.
struct Reached {
    ino_t inode = 0;
    int error = 0;
    bool operator==(const Reached&) const = default;
};

Reached walk(const std::string& path) {
    FileDescriptor folder = SafePath::openFolder(path);
    if (!folder.isOpen()) return {0, errno};
    struct stat st {};
    ::fstat(folder.get(), &st);
    return {st.st_ino, 0};
}

ino_t inodeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

TEST(SafePathTest, FollowsOnlyLinksNobodyElseCouldHavePlaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give links to another user";
    testsupport::TempDir dir;
    const std::string target = dir.mkdir("target/inner");
    dir.mkdir("sealed");
    ::chmod((dir / "sealed").c_str(), 0755);
    fs::create_directory_symlink(dir / "target", dir / "sealed/ours");  // root's link, root's folder
    fs::create_directory_symlink("../target", dir / "sealed/relative");
    dir.mkdir("open");
    ::chmod((dir / "open").c_str(), 01777);
    fs::create_directory_symlink(dir / "target", dir / "open/ours");  // root's link, but others may write here
    fs::create_directory_symlink(dir / "target", dir / "sealed/theirs");
    ::lchown((dir / "sealed/theirs").c_str(), 65534, 65534);  // a user's link in root's folder
    dir.mkdir("users");
    ::chown((dir / "users").c_str(), 65534, 65534);
    fs::create_directory_symlink(dir / "target", dir / "users/ours");  // root's link in a user's folder
    dir.write("file");

    EXPECT_EQ(walk(dir / "sealed/ours/inner"), (Reached{inodeOf(target), 0}));
    EXPECT_EQ(walk(dir / "sealed/relative/inner"), (Reached{inodeOf(target), 0}));
    EXPECT_EQ(walk(dir / "sealed/./ours/../target/inner/"), (Reached{inodeOf(target), 0}));
    for (const char* refused : {"open/ours/inner", "sealed/theirs/inner", "users/ours/inner"})
        EXPECT_EQ(walk(dir / refused), (Reached{0, ELOOP})) << refused;
    EXPECT_EQ(walk(dir / "file/inner"), (Reached{0, ENOTDIR}));
    EXPECT_EQ(walk(dir / "missing/inner"), (Reached{0, ENOENT}));
    EXPECT_EQ(walk("relative/inner"), (Reached{0, EINVAL}));

    // The last component is left alone: a link there is for the caller to handle.
    std::optional<SafePath::Parent> parent = SafePath::openParent(dir / "users/ours");
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->name, "ours");
    EXPECT_FALSE(SafePath::openParent("relative"));
    EXPECT_FALSE(SafePath::openParent("/"));
}

// A user's process follows root's links and its own, in folders only their owner may write, and no
// other: /home as a link to /var/home is followed, another user's link never is.
TEST(SafePathTest, AUserFollowsRootsLinksAndItsOwnOnly) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
    constexpr uid_t user = 64203, other = 64204;
    testsupport::TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string target = dir.mkdir("target/inner");
    ::chmod((dir / "target").c_str(), 0755);
    dir.mkdir("sealed");
    ::chmod((dir / "sealed").c_str(), 0755);
    fs::create_directory_symlink(dir / "target", dir / "sealed/roots");
    const std::string home = dir.mkdir("home");
    const std::string shared = dir.mkdir("home/shared");
    ::chmod(shared.c_str(), 0775);
    const auto link = [&](const std::string& at, uid_t owner) {
        fs::create_directory_symlink(dir / "target", at);
        ::lchown(at.c_str(), owner, owner);
    };
    link(home + "/own", user);
    link(home + "/theirs", other);
    link(shared + "/own", user);
    ::chown(home.c_str(), user, user);
    ::chown(shared.c_str(), user, user);
    // As the user, in a fresh process: 0 when each walk ends where it must.
    const auto asUser = [&] {
        if (::setgid(user) != 0 || ::setuid(user) != 0) return 2;
        const Reached followed{inodeOf(target), 0};
        const Reached refused{0, ELOOP};
        const bool right = walk(dir / "sealed/roots/inner") == followed && walk(home + "/own/inner") == followed &&
                           walk(home + "/theirs/inner") == refused && walk(shared + "/own/inner") == refused;
        return right ? 0 : 1;
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(::_exit(asUser()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
