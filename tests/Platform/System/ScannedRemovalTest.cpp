#include "Platform/System/ScannedRemoval.h"

#include "Platform/Foundation/FileManager.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using platform::ItemIdentity;
using platform::ScannedRemoval;
using Status = platform::ScannedRemoval::Status;

constexpr uid_t other = 64202;  // a throwaway user who may write the shared folder

ItemIdentity identityOf(const std::string& path) {
    return ItemIdentity::of(*platform::FileManager::resourceValues(path));
}

// What was scanned in a folder `scanned` (a file "f" and a folder "d" holding "in" and a link to
// the original), what happened to it since, and what a removal does then. The originals beside it,
// in "kept", must never be touched.
TEST(ScannedRemoval, RemovesOnlyTheItemTheScanSawAndKeepsAnyOther) {
    struct Case {
        const char* name;
        const char* item;  // in "scanned"
        std::function<void(const testsupport::TempDir& dir)> since;
        Status expected;
    };
    const std::vector<Case> cases{
        {"a file as scanned", "f", [](const auto&) {}, Status::removed},
        {"a folder as scanned, with what it holds", "d", [](const auto&) {}, Status::removed},
        {"nothing at the name any more", "f", [](const auto& dir) { fs::remove(dir / "scanned/f"); }, Status::missing},
        {"another file at the name", "f",
         [](const auto& dir) {
             dir.write("new", "same length");
             fs::rename(dir / "new", dir / "scanned/f");
         },
         Status::changed},
        {"the file grew", "f", [](const auto& dir) { std::ofstream(dir / "scanned/f", std::ios::app) << "more"; },
         Status::changed},
        {"the file rewritten in place to its length, its modification time set back", "f",
         [](const auto& dir) { ASSERT_TRUE(testsupport::rewriteInPlace(dir / "scanned/f", 0, "SAME")); },
         Status::changed},
        {"a link to the original at the name", "f",
         [](const auto& dir) {
             fs::remove(dir / "scanned/f");
             fs::create_symlink(dir / "kept/f", dir / "scanned/f");
         },
         Status::changed},
        {"another folder at the name", "d",
         [](const auto& dir) {
             fs::rename(dir / "scanned/d", dir / "scanned/d.was");
             dir.write("scanned/d/new", "since");
         },
         Status::changed},
        {"the scanned folder a link of the other user's to the originals", "f",
         [](const auto& dir) {
             fs::rename(dir / "scanned", dir / "scanned.was");
             fs::create_directory_symlink(dir / "kept", dir / "scanned");
             ::lchown((dir / "scanned").c_str(), other, other);
         },
         Status::linkOnTheWay},
    };
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        testsupport::TempDir dir;
        ::chmod(dir.path().c_str(), 0777);  // anyone may put a link in place of "scanned"
        for (const char* folder : {"scanned", "kept"}) {
            dir.write(std::string(folder) + "/f", "same length");
            dir.write(std::string(folder) + "/d/in", "inside");
            fs::create_symlink(dir / "kept/f", dir / (std::string(folder) + "/d/link"));
        }
        const std::string path = dir / (std::string("scanned/") + test.item);
        const ItemIdentity scanned = identityOf(path);
        test.since(dir);

        EXPECT_EQ(ScannedRemoval::remove(path, scanned), test.expected);
        EXPECT_EQ(fs::exists(fs::symlink_status(path)), test.expected != Status::removed && test.expected != Status::missing);
        for (const char* kept : {"kept/f", "kept/d/in", "kept/d/link"}) EXPECT_TRUE(fs::exists(fs::symlink_status(dir / kept))) << kept;
    }
}

// A folder's judge sees the very folder that is then emptied; what it refuses, and anything not a
// folder, stays whole. An item no scan recorded is taken as it is, a link as a link.
TEST(ScannedRemoval, AJudgedFolderGoesOnlyWhenItsJudgeAgreesAndAnUnrecordedItemAsItIs) {
    testsupport::TempDir dir;
    dir.write("d/in", "inside");
    dir.write("f", "file");
    const ItemIdentity folder = identityOf(dir / "d");
    struct stat seen {};
    const auto refuse = [&](int held) {
        ::fstat(held, &seen);
        return false;
    };
    EXPECT_EQ(ScannedRemoval::check(dir / "d", folder, refuse), Status::changed);
    EXPECT_EQ(seen.st_ino, folder.inode) << "the judge is shown the folder scanned";
    EXPECT_EQ(ScannedRemoval::remove(dir / "d", folder, refuse), Status::changed);
    EXPECT_TRUE(fs::exists(dir / "d/in"));
    EXPECT_EQ(ScannedRemoval::remove(dir / "f", identityOf(dir / "f"), [](int) { return true; }), Status::changed);
    EXPECT_TRUE(fs::exists(dir / "f"));
    EXPECT_EQ(ScannedRemoval::check(dir / "d", folder, [](int) { return true; }), Status::asScanned);
    EXPECT_EQ(ScannedRemoval::remove(dir / "d", folder, [](int) { return true; }), Status::removed);
    EXPECT_FALSE(fs::exists(dir / "d"));

    fs::create_symlink(dir / "f", dir / "link");
    EXPECT_EQ(ScannedRemoval::remove(dir / "link", {}), Status::removed);
    EXPECT_TRUE(fs::exists(dir / "f"));
}

// The hooks of a guarded run: a removal told to stop removes nothing more and says so, and each
// item that goes, the scanned folder's own name last, counts as progress.
TEST(ScannedRemoval, TheHooksStopARemovalAndCountEachItemRemoved) {
    testsupport::TempDir dir;
    dir.write("d/in", "inside");
    dir.write("d/sub/x", "deeper");
    const ItemIdentity folder = identityOf(dir / "d");
    int removed = 0;
    const platform::TreeRemover::Hooks stop{[] { return false; }, [&] { ++removed; }, {}};
    EXPECT_EQ(ScannedRemoval::remove(dir / "d", folder, {}, stop), Status::interrupted);
    EXPECT_TRUE(fs::exists(dir / "d/in"));
    EXPECT_TRUE(fs::exists(dir / "d/sub/x"));
    const platform::TreeRemover::Hooks go{[] { return true; }, [&] { ++removed; }, {}};
    EXPECT_EQ(ScannedRemoval::remove(dir / "d", folder, {}, go), Status::removed);
    EXPECT_FALSE(fs::exists(dir / "d"));
    EXPECT_EQ(removed, 4);
}

}  // namespace
