/*
 * Exercises file operations on real files in temporary folders: reading resource values, asking
 * what may be written or deleted, walking a tree, and creating, copying, moving, removing and
 * atomically writing items. The operations that change files return an error code, which is true
 * on failure, so EXPECT_FALSE around such a call means that it succeeded. Links are handled as
 * items in their own right throughout. Permission checks run as an unprivileged user, because root
 * passes most of them.
 */
#include "Platform/Foundation/FileManager.h"

#include "tests/Platform/Foundation/TestHelpers.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

using platform::DirectoryEnumerationOptions;
using platform::DirectoryEnumerator;
using platform::FileManager;
using testsupport::TempDir;

namespace {

// Relative path -> level of every item an enumeration yields, in order.
std::vector<std::pair<std::string, int>> walk(const TempDir& dir, const std::string& root,
                                              DirectoryEnumerationOptions options = {},
                                              const std::function<void(DirectoryEnumerator&, const DirectoryEnumerator::Entry&)>& visit = {}) {
    std::vector<std::pair<std::string, int>> items;
    DirectoryEnumerator enumerator(dir / root, options);
    while (auto entry = enumerator.nextObject()) {
        // Cuts off the temporary folder, the root name and the two slashes: with /tmp/t and root
        // the offset is 6 + 4 + 2 = 12, so /tmp/t/root/b becomes b. The level is read now, while
        // it still belongs to this entry.
        items.emplace_back(entry->path.substr(dir.path().size() + root.size() + 2), enumerator.level());
        // Called after the item is recorded, so a visitor that skips descendants drops the
        // contents but not the item.
        if (visit) visit(enumerator, *entry);
    }
    return items;
}

}  // namespace

TEST(FileManagerTest, ResourceValuesDescribeTheItemItself) {
    TempDir dir;
    dir.write("f.txt", "0123456789");
    dir.mkdir("My.app/Contents");
    dir.write(".hidden", "x");
    ASSERT_EQ(symlink((dir / "My.app").c_str(), (dir / "link").c_str()), 0);

    auto file = FileManager::resourceValues(dir / "f.txt");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->isRegularFile);
    EXPECT_FALSE(file->isDirectory || file->isSymbolicLink || file->isPackage || file->isHidden);
    EXPECT_EQ(file->fileSize, 10);
    EXPECT_EQ(file->name, "f.txt");
    EXPECT_TRUE(file->isWritable);
    EXPECT_EQ(file->linkCount, 1u);
    EXPECT_GT(file->modificationDate.time_since_epoch().count(), 0);

    auto package = FileManager::resourceValues(dir / "My.app");
    ASSERT_TRUE(package);
    EXPECT_TRUE(package->isDirectory && package->isPackage);
    // A folder has no size at all, rather than a size of zero.
    EXPECT_FALSE(package->fileSize);

    auto link = FileManager::resourceValues(dir / "link");
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->isSymbolicLink);
    EXPECT_FALSE(link->isDirectory || link->isPackage);
    // A link's size is the length of the path stored in it, not the size of what it points to.
    EXPECT_EQ(link->fileSize, static_cast<std::int64_t>((dir / "My.app").size()));

    EXPECT_TRUE(FileManager::resourceValues(dir / ".hidden")->isHidden);
    EXPECT_FALSE(FileManager::resourceValues(dir / "missing"));

    // A second name for the same file: inode and device match, and the link count rises from 1 to
    // 2.
    ASSERT_EQ(::link((dir / "f.txt").c_str(), (dir / "hard").c_str()), 0);
    auto hard = FileManager::resourceValues(dir / "hard");
    EXPECT_EQ(hard->inode, FileManager::resourceValues(dir / "f.txt")->inode);
    EXPECT_EQ(hard->device, FileManager::resourceValues(dir / "f.txt")->device);
    EXPECT_EQ(hard->linkCount, 2u);
}

TEST(FileManagerTest, WritableAndDeletableFollowTheCurrentUser) {
    TempDir dir;
    std::string open = dir.mkdir("open");
    // Anyone may add and remove entries here, which is what makes the file inside deletable by a
    // user who cannot write to it.
    chmod(open.c_str(), 0777);
    chmod(dir.path().c_str(), 0755);
    std::string mine = dir.write("open/rootfile", "x");
    chmod(mine.c_str(), 0644);
    std::string locked = dir.mkdir("locked");
    dir.write("locked/item", "x");
    chmod(locked.c_str(), 0755);
    // Holds for whoever runs the test, as that user owns the folder.
    EXPECT_TRUE(FileManager::isDeletableFile(dir / "locked/item"));

    if (geteuid() != 0) GTEST_SKIP() << "needs root to create files owned by someone else";
    std::string sticky = dir.mkdir("sticky");
    // The sticky bit limits removal to the owner of the item or of the folder, even though
    // everyone can write to the folder.
    chmod(sticky.c_str(), 01777);
    dir.write("sticky/rootfile", "x");
    EXPECT_TRUE(foundationtest::asUnprivilegedUser([&] {
        // The file is root's with mode 0644, so it is not writable for this user, yet it is
        // deletable because that depends on the folder. In locked the folder refuses, and in
        // sticky the ownership does.
        auto values = FileManager::resourceValues(mine);
        return values && !values->isWritable && FileManager::resourceValues(open)->isWritable &&
               FileManager::isDeletableFile(mine) && !FileManager::isDeletableFile(dir / "locked/item") &&
               !FileManager::isDeletableFile(dir / "sticky/rootfile");
    }));
}

TEST(FileManagerTest, EnumeratorWalksDepthFirstWithLevels) {
    TempDir dir;
    dir.write("root/b/inner/deep.txt", "12345");
    dir.write("root/a.txt", "1");
    dir.write("root/.hidden/x", "1");
    dir.write("root/Thing.bundle/Contents/file", "1");
    auto items = walk(dir, "root");
    // Siblings come in byte order, so the dot sorts before capitals and capitals before small
    // letters. Items directly under the root have level 1, and a folder comes just before its
    // contents.
    std::vector<std::pair<std::string, int>> expected = {
        {".hidden", 1}, {".hidden/x", 2}, {"Thing.bundle", 1}, {"Thing.bundle/Contents", 2},
        {"Thing.bundle/Contents/file", 3}, {"a.txt", 1}, {"b", 1}, {"b/inner", 2}, {"b/inner/deep.txt", 3}};
    EXPECT_EQ(items, expected);

    // A hidden folder disappears along with its contents, while a package is still listed and only
    // its inside is left out.
    expected = {{"Thing.bundle", 1}, {"a.txt", 1}, {"b", 1}, {"b/inner", 2}, {"b/inner/deep.txt", 3}};
    EXPECT_EQ(walk(dir, "root", {.skipsHiddenFiles = true, .skipsPackageDescendants = true}), expected);

    expected = {{".hidden", 1}, {"Thing.bundle", 1}, {"a.txt", 1}, {"b", 1}};
    EXPECT_EQ(walk(dir, "root", {.skipsSubdirectoryDescendants = true}), expected);

    expected = {{".hidden", 1}, {".hidden/x", 2}, {"Thing.bundle", 1}, {"a.txt", 1}, {"b", 1}};
    EXPECT_EQ(walk(dir, "root", {}, [](DirectoryEnumerator& e, const DirectoryEnumerator::Entry& entry) {
                  // Skips below the item just returned; b and the bundle stay in the list without
                  // their contents.
                  if (entry.values.name == "b" || entry.values.isPackage) e.skipDescendants();
              }),
              expected);
}

TEST(FileManagerTest, EnumeratorNeverFollowsLinksAndKeepsOddNames) {
    TempDir dir;
    dir.write("root/sub/file", "abc");
    // Both links lead back to root, so a walk that followed them would go round in a circle.
    ASSERT_EQ(symlink("..", (dir / "root/sub/loop").c_str()), 0);
    ASSERT_EQ(symlink((dir / "root").c_str(), (dir / "root/toRoot").c_str()), 0);
    // Holds a byte that is not valid UTF-8 and percent signs that would change if the name were
    // ever decoded as a URL.
    const std::string odd = "bad\xFF name %2F 50%";
    dir.write("root/" + odd, "12");

    std::map<std::string, platform::ResourceValues> seen;
    // The 6 is the length of "/root/".
    DirectoryEnumerator enumerator(dir / "root");
    while (auto entry = enumerator.nextObject()) seen[entry->path.substr(dir.path().size() + 6)] = entry->values;
    // sub, sub/file, sub/loop, toRoot and the odd name.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_TRUE(seen["sub/loop"].isSymbolicLink);
    EXPECT_TRUE(seen["toRoot"].isSymbolicLink);
    EXPECT_EQ(seen[odd].fileSize, 2);
    EXPECT_TRUE(FileManager::fileExists(dir / ("root/" + odd)));
}

TEST(FileManagerTest, UnreadableFolderGoesToTheErrorHandler) {
    TempDir dir;
    dir.write("root/closed/secret", "x");
    dir.write("root/open/visible", "x");
    // Leaves the folder to its owner alone, so its listing fails for the unprivileged user.
    chmod((dir / "root/closed").c_str(), 0700);
    chmod((dir / "root").c_str(), 0755);
    chmod(dir.path().c_str(), 0755);
    chmod((dir / "root/open").c_str(), 0755);
    std::string rootPath = dir / "root";
    EXPECT_TRUE(foundationtest::asUnprivilegedUser([&] {
        std::vector<std::string> errors, items;
        DirectoryEnumerator enumerator(rootPath, {}, [&](const std::string& path, std::error_code error) {
            errors.push_back(path);
            // Returning true lets the walk go on, which is why open and visible still follow the
            // folder that failed.
            return error == std::errc::permission_denied;
        });
        while (auto entry = enumerator.nextObject()) items.push_back(entry->values.name);
        // The closed folder is yielded as an item itself; only reading its contents is an error.
        return errors == std::vector<std::string>{rootPath + "/closed"} &&
               items == std::vector<std::string>{"closed", "open", "visible"};
    }));

    std::vector<std::string> errors;
    // A root that does not exist is reported to the handler under its own path, and the walk
    // yields nothing even though the handler asks to go on.
    DirectoryEnumerator missing(dir / "nothing", {}, [&](const std::string& path, std::error_code) {
        errors.push_back(path);
        return true;
    });
    EXPECT_FALSE(missing.nextObject());
    EXPECT_EQ(errors, std::vector<std::string>{dir / "nothing"});
}

TEST(FileManagerTest, CreateCopyMoveRemove) {
    TempDir dir;
    // Fails because a and a/b do not exist yet; the second argument on the next call has the
    // parents created too.
    EXPECT_TRUE(FileManager::createDirectory(dir / "a/b/c"));
    EXPECT_FALSE(FileManager::createDirectory(dir / "a/b/c", true));
    EXPECT_TRUE(FileManager::isDirectory(dir / "a/b/c"));

    dir.write("src/file", "data");
    dir.write("outside/keep", "keep");
    chmod((dir / "src/file").c_str(), 0600);
    // Points out of the tree being copied, so that following it in the copy or in the removal
    // would show.
    ASSERT_EQ(symlink((dir / "outside").c_str(), (dir / "src/link").c_str()), 0);
    EXPECT_FALSE(FileManager::copyItem(dir / "src", dir / "copy"));
    EXPECT_EQ(FileManager::contentsOfFile(dir / "copy/file"), "data");
    EXPECT_TRUE(FileManager::resourceValues(dir / "copy/link")->isSymbolicLink);
    struct stat st {};
    stat((dir / "copy/file").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // An existing destination is refused rather than merged into or replaced; moveItem keeps the
    // same rule below.
    EXPECT_EQ(FileManager::copyItem(dir / "src", dir / "copy"), std::errc::file_exists);

    EXPECT_FALSE(FileManager::moveItem(dir / "copy", dir / "moved"));
    EXPECT_FALSE(FileManager::fileExists(dir / "copy"));
    EXPECT_EQ(FileManager::moveItem(dir / "src", dir / "moved"), std::errc::file_exists);

    EXPECT_FALSE(FileManager::removeItem(dir / "moved"));
    EXPECT_FALSE(FileManager::fileExists(dir / "moved"));
    // Removing the tree took away the link but not the folder it points to.
    EXPECT_EQ(FileManager::contentsOfFile(dir / "outside/keep"), "keep");
    EXPECT_EQ(FileManager::removeItem(dir / "moved"), std::errc::no_such_file_or_directory);

    // src is still there because the move onto a taken name failed and left its source in place.
    EXPECT_EQ(FileManager::contentsOfDirectory(dir.path()), (std::vector<std::string>{"a", "outside", "src"}));
    std::error_code error;
    EXPECT_TRUE(FileManager::contentsOfDirectory(dir / "none", &error).empty());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST(FileManagerTest, MovesAcrossFileSystemsCopyThenRemoveAndNeverReplaceATakenName) {
    TempDir here;
    // An array rather than a pointer to a literal, since mkdtemp writes the chosen name over the X
    // characters.
    char pattern[] = "/dev/shm/sweepora-test-XXXXXX";
    struct stat hereStat {}, thereStat {};
    if (!mkdtemp(pattern)) GTEST_SKIP() << "no /dev/shm";
    const std::string there = pattern;
    // Different device numbers mean different file systems, where a plain rename cannot work and
    // the move has to copy.
    if (stat(here.path().c_str(), &hereStat) != 0 || stat(there.c_str(), &thereStat) != 0 ||
        hereStat.st_dev == thereStat.st_dev) {
        // This folder lies outside the TempDir, so it has to be removed by hand on this path and
        // at the end of the test.
        FileManager::removeItem(there);
        GTEST_SKIP() << "/dev/shm is on the same file system";
    }
    here.write("folder/inner/file", "moved");
    here.write("taken/file", "mine");
    FileManager::createDirectory(there + "/taken", true);
    // The link's target does not exist in this folder, and fileExists still answers true for it
    // below, so it looks at the link itself.
    ASSERT_EQ(::symlink("file", (there + "/taken/keep").c_str()), 0);

    // The taken name is refused before anything changes: the source keeps its file and the
    // destination its link.
    EXPECT_EQ(FileManager::moveItem(here / "taken", there + "/taken"), std::errc::file_exists);
    EXPECT_EQ(FileManager::contentsOfFile(here / "taken/file"), "mine");
    EXPECT_TRUE(FileManager::fileExists(there + "/taken/keep"));

    EXPECT_FALSE(FileManager::moveItem(here / "folder", there + "/folder"));
    EXPECT_FALSE(FileManager::fileExists(here / "folder"));
    EXPECT_EQ(FileManager::contentsOfFile(there + "/folder/inner/file"), "moved");
    FileManager::removeItem(there);
}

// Root copying another user's set-uid program must not make a set-uid program of root's.
TEST(FileManagerTest, ACopyThatIsNotTheOriginalOwnersLosesItsSetIdBits) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to copy another user's file";
    TempDir dir;
    const std::string tool = dir.write("tool", "#!/bin/sh\n");
    ASSERT_EQ(::chown(tool.c_str(), 65534, 65534), 0);
    // Set after the change of owner, because chown may clear the set-user-ID and set-group-ID
    // bits.
    ASSERT_EQ(::chmod(tool.c_str(), 06755), 0);
    ASSERT_FALSE(FileManager::copyItem(tool, dir / "copy"));
    struct stat copied {};
    ASSERT_EQ(::stat((dir / "copy").c_str(), &copied), 0);
    EXPECT_EQ(copied.st_uid, 0u);
    // The mask 07777 takes in the set-ID bits: 06755 must arrive as 0755, with the copy owned by
    // root.
    EXPECT_EQ(copied.st_mode & 07777, 0755u);
}

TEST(FileManagerTest, WriteAtomicallyReplacesWholeFiles) {
    TempDir dir;
    std::string target = dir / "settings.plist";
    EXPECT_FALSE(FileManager::writeAtomically(target, "first", 0600));
    // The explicit length of 7 keeps the zero byte; built from the literal alone, the string would
    // end after "sec".
    EXPECT_FALSE(FileManager::writeAtomically(target, std::string("sec\0ond", 7)));
    EXPECT_EQ(FileManager::contentsOfFile(target), std::string("sec\0ond", 7));
    // The target is the only entry, so no temporary file is left beside it.
    EXPECT_EQ(FileManager::contentsOfDirectory(dir.path()), std::vector<std::string>{"settings.plist"});
    // A missing parent folder is an error; it is not created.
    EXPECT_TRUE(FileManager::writeAtomically(dir / "no/folder/file", "x"));
}
