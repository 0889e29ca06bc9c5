/*
 * Compares DeletionCheck, which is fed a path together with the values a walk has already read,
 * against FileManager::isDeletableFile, which is given the path alone. The two must agree for
 * every item of a tree with mixed folder modes, in walk order and in reverse, for the current user
 * and for an unprivileged one.
 */
#include "Platform/Foundation/DeletionCheck.h"

#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/Platform/Foundation/TestHelpers.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

using platform::DeletionCheck;
using platform::DirectoryEnumerator;
using platform::FileManager;

// Every item's answer from one check fed in `entries` order agrees with FileManager::isDeletableFile.
bool agreesWithFileManager(const std::vector<DirectoryEnumerator::Entry>& entries) {
    // One check answers the whole list, so anything it keeps from one entry to the next is put to
    // the test too.
    DeletionCheck check;
    for (const auto& entry : entries)
        if (check.isDeletable(entry.path, entry.values) != FileManager::isDeletableFile(entry.path)) return false;
    return true;
}

TEST(DeletionCheckTest, AnswersAsFileManagerInWalkOrderAndOutOfIt) {
    testsupport::TempDir dir;
    // Lets the unprivileged user pass through the temporary folder but not delete from it.
    chmod(dir.path().c_str(), 0755);
    // Folders whose access differs, nested so that the walk leaves and re-enters each one.
    for (const char* folder : {"open", "open/sticky", "open/sticky/inner", "locked", "locked/open2"}) dir.mkdir(folder);
    for (const char* file : {"open/a", "open/sticky/mine", "open/sticky/theirs", "open/sticky/inner/b", "open/z",
                             "locked/c", "locked/open2/d", "top"})
        dir.write(file, "x");
    // Set with chmod because the mode given when a folder is created is cut down by the umask.
    chmod((dir / "open").c_str(), 0777);
    chmod((dir / "open/sticky").c_str(), 01777);
    chmod((dir / "open/sticky/inner").c_str(), 0777);
    chmod((dir / "locked").c_str(), 0755);
    chmod((dir / "locked/open2").c_str(), 0777);
    // Only root can give a file away; this leaves the sticky folder with one item of the
    // unprivileged user's and one of root's.
    if (geteuid() == 0) chown((dir / "open/sticky/mine").c_str(), 65534, 65534);

    std::vector<DirectoryEnumerator::Entry> entries;
    DirectoryEnumerator walk(dir.path());
    while (auto entry = walk.nextObject()) entries.push_back(std::move(*entry));
    // Five folders and eight files; the starting folder itself is not yielded.
    ASSERT_EQ(entries.size(), 13u);

    EXPECT_TRUE(agreesWithFileManager(entries));
    // Read before the switch of user, since inside the callback the effective user may be another.
    const bool ranAsRoot = geteuid() == 0;
    EXPECT_TRUE(foundationtest::asUnprivilegedUser([&] {
        // Reversed, a folder's contents come before the folder itself, which a walk never does.
        std::vector<DirectoryEnumerator::Entry> reversed(entries.rbegin(), entries.rend());
        auto verdict = [&](const std::string& relative) {
            auto item = std::find_if(entries.begin(), entries.end(),
                                     [&](const auto& entry) { return entry.path == dir / relative; });
            return DeletionCheck().isDeletable(item->path, item->values);
        };
        // The sticky folder keeps another user's item from the user, not the user's own.
        const bool sticky = !ranAsRoot || (verdict("open/sticky/mine") && !verdict("open/sticky/theirs") &&
                                           !verdict("locked/c") && verdict("locked/open2/d"));
        return sticky && agreesWithFileManager(entries) && agreesWithFileManager(reversed);
    }));
}

}  // namespace
