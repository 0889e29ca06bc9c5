#include "Platform/System/ScannedRemoval.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/System/FolderContents.h"
#include "Platform/System/HeldLinks.h"
#include "Platform/System/RootGate.h"
#include "tests/Support/HardLinks.h"
#include "tests/Support/InodeReuse.h"
#include "tests/Support/SmallVolume.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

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
    const ScannedRemoval::FolderJudge refuse = [&](int held, const platform::TreeRemover::Hooks&,
                                                   platform::SeenEntries&) {
        ::fstat(held, &seen);
        return Status::changed;
    };
    const auto agree = platform::FolderContents::sameKey(*platform::FolderContents::key(dir / "d"));
    EXPECT_EQ(ScannedRemoval::check(dir / "d", folder, refuse), Status::changed);
    EXPECT_EQ(seen.st_ino, folder.inode) << "the judge is shown the folder scanned";
    EXPECT_EQ(ScannedRemoval::remove(dir / "d", folder, refuse), Status::changed);
    EXPECT_TRUE(fs::exists(dir / "d/in"));
    EXPECT_EQ(ScannedRemoval::remove(dir / "f", identityOf(dir / "f"), agree), Status::changed);
    EXPECT_TRUE(fs::exists(dir / "f"));
    EXPECT_EQ(ScannedRemoval::check(dir / "d", folder, agree), Status::asScanned);
    EXPECT_EQ(ScannedRemoval::remove(dir / "d", folder, agree), Status::removed);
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

// The copy's owner waits for the clean's first removal inside it and puts another folder, with a
// private subfolder, in the part of the copy not yet emptied: moved in beside what was checked, or
// exchanged for a checked folder of the same name. It was not there when the copy was checked, so
// it stays, and with it the copy, which says it changed.
TEST(ScannedRemoval, AFolderPutIntoACopyDuringItsRemovalStaysAndTheCopyChanged) {
    struct Case {
        const char* name;
        std::function<int(const std::string& theirs, const std::string& part)> put;
        std::string theirsAt;  // below the part not yet emptied
    };
    const std::vector<Case> cases{
        {"moved in beside", [](const std::string& theirs, const std::string& part) {
             return std::rename(theirs.c_str(), (part + "/theirs").c_str());
         }, "/theirs"},
        {"exchanged for a checked folder", [](const std::string& theirs, const std::string& part) {
             return ::renameat2(AT_FDCWD, theirs.c_str(), AT_FDCWD, (part + "/sub").c_str(), RENAME_EXCHANGE);
         }, "/sub"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        testsupport::TempDir dir;
        dir.write("copy/a/f", "first");
        dir.write("copy/a/sub/x", "x");
        dir.write("copy/b/g", "second");
        dir.write("copy/b/sub/x", "x");
        dir.write("theirs/private/secret", "theirs");
        ::chmod((dir / "theirs/private").c_str(), 0700);
        const auto key = platform::FolderContents::key(dir / "copy");
        ASSERT_TRUE(key);
        std::string part;
        platform::TreeRemover::Hooks hooks;
        hooks.removedOne = [&] {
            if (!part.empty()) return;
            part = fs::exists(dir / "copy/a/f") && fs::exists(dir / "copy/a/sub/x") ? dir / "copy/a" : dir / "copy/b";
            ASSERT_EQ(test.put(dir / "theirs", part), 0);
        };
        EXPECT_EQ(ScannedRemoval::remove(dir / "copy", identityOf(dir / "copy"), platform::FolderContents::sameKey(*key),
                                         hooks),
                  Status::changed);
        ASSERT_FALSE(part.empty());
        EXPECT_EQ(platform::FileManager::contentsOfFile(part + test.theirsAt + "/private/secret"), "theirs");
        EXPECT_FALSE(fs::exists(dir / "copy/a/f") || fs::exists(dir / "copy/b/g")) << "what the check saw goes";
    }
}

// A judge's walk of a copy asks whether to go on before each entry and as it reads, and says it
// moves on: a file of 64 MiB is read under 64 asks, and a copy that gained thousands of entries
// since is refused at the first entry past those it had, not after walking them all; told to stop
// while it reads, it stops there.
TEST(ScannedRemoval, AJudgeAsksToGoOnAsItReadsAndStopsAtTheFirstEntryTooMany) {
    testsupport::TempDir dir;
    dir.write("copy/note", "a note");
    ASSERT_EQ(::truncate(dir.write("copy/big").c_str(), 64 << 20), 0);
    const auto key = platform::FolderContents::key(dir / "copy");
    ASSERT_TRUE(key);
    int asks = 0;
    int steps = 0;
    platform::TreeRemover::Hooks counting;
    counting.shouldContinue = [&] { return ++asks, true; };
    counting.progressed = [&] { ++steps; };
    const ItemIdentity copy = identityOf(dir / "copy");
    for (int i = 0; i < 5000; ++i) dir.write("copy/added/" + std::to_string(i));
    EXPECT_EQ(ScannedRemoval::remove(dir / "copy", copy, platform::FolderContents::sameKey(*key), counting),
              Status::changed);
    EXPECT_GT(asks, 0);
    EXPECT_LT(asks, 10);
    EXPECT_TRUE(fs::exists(dir / "copy/big"));

    fs::remove_all(dir / "copy/added");
    int allowed = 10;
    platform::TreeRemover::Hooks answered;
    answered.shouldContinue = [&] { return --allowed >= 0; };
    EXPECT_EQ(ScannedRemoval::remove(dir / "copy", copy, platform::FolderContents::sameKey(*key), answered),
              Status::interrupted);
    EXPECT_EQ(allowed, -1) << "the first false ends the reading";
    EXPECT_TRUE(fs::exists(dir / "copy/big"));
    asks = 0;
    steps = 0;
    EXPECT_EQ(ScannedRemoval::remove(dir / "copy", copy, platform::FolderContents::sameKey(*key), counting),
              Status::removed);
    EXPECT_GE(asks, 64);
    EXPECT_GE(steps, 64) << "each MiB read is progress";
}

// The copy's owner, at the clean's first removal inside it, unlinks the checked files and empty
// folders of the part not yet emptied and makes new ones there, the files of their length and
// times, until the freed inode numbers come back: none of them was checked, so none goes, and the
// copy changed.
TEST(ScannedRemoval, ANewFileUnderAFreedInodeNumberIsNotTheOneChecked) {
    testsupport::TempDir dir;
    std::string part;
    std::vector<std::string> reused;
    std::size_t reusedFolders = 0;
    Status status = Status::failed;
    std::vector<std::string> left;
    const std::string volume = dir.mkdir("volume");
    const std::string setUp = testsupport::onSmallExt4Volume(volume, 32, [&] {
        const std::string copy = volume + "/copy";
        std::vector<std::string> names;
        for (int i = 0; i < 64; ++i) names.push_back(std::to_string(i));
        std::vector<std::string> folderNames;
        for (int i = 0; i < 8; ++i) folderNames.push_back("d" + std::to_string(i));
        for (const std::string part : {"/a/", "/b/"}) {
            fs::create_directories(copy + part);
            for (const std::string& name : names) std::ofstream(copy + part + name) << "seen";
            for (const std::string& name : folderNames) fs::create_directory(copy + part + name);
        }
        const auto key = platform::FolderContents::key(copy);
        ASSERT_TRUE(key);
        platform::TreeRemover::Hooks hooks;
        hooks.removedOne = [&] {
            if (!part.empty()) return;
            const auto whole = [&](const std::string& folder) {
                return std::distance(fs::directory_iterator(folder), fs::directory_iterator()) == 72;
            };
            part = whole(copy + "/a") ? copy + "/a" : copy + "/b";
            reused = testsupport::reuseInodes(part, names);
            const auto folders = testsupport::reuseInodes(part, folderNames, testsupport::Reused::folders);
            reusedFolders = folders.size();
            reused.insert(reused.end(), folders.begin(), folders.end());
        };
        status = ScannedRemoval::remove(copy, identityOf(copy), platform::FolderContents::sameKey(*key), hooks);
        for (const std::string& path : reused)
            if (fs::exists(path)) left.push_back(path);
    });
    if (!setUp.empty()) GTEST_SKIP() << setUp;
    ASSERT_FALSE(part.empty());
    ASSERT_FALSE(reused.empty()) << "no freed inode number came back";
    EXPECT_GT(reusedFolders, 0u) << "no freed folder number came back";
    EXPECT_EQ(status, Status::changed);
    EXPECT_EQ(left, reused) << "of " << reused.size() << " new files under checked numbers";
}

// The person's ticked folder, removed since the scan and made again under its freed number (ext4
// hands it back at once), holds what no scan saw: it is another folder and stays, whether it goes
// whole or walked first, and where inodes are too small to hold a birth time.
TEST(ScannedRemoval, AFolderMadeAgainUnderItsFreedNumberIsAnother) {
    for (const std::string options : {"", "-I 128"}) {
        SCOPED_TRACE("mkfs.ext4 " + options);
        testsupport::TempDir dir;
        const std::string volume = dir.mkdir("volume");
        const std::string setUp = testsupport::onSmallExt4Volume(
            volume, 32,
            [&] {
                for (const bool walked : {false, true}) {
                    SCOPED_TRACE(walked ? "walked" : "whole");
                    const std::string ticked = volume + (walked ? "/walked" : "/whole");
                    fs::create_directories(ticked + "/inner");
                    std::ofstream(ticked + "/inner/seen") << "seen";
                    const ItemIdentity scanned = identityOf(ticked);
                    ASSERT_TRUE(testsupport::remakeUnderItsNumber(ticked)) << "the freed number did not come back";
                    const platform::RootGate gate(::geteuid());
                    platform::TreeRemover::Hooks hooks;
                    if (walked) hooks.gate = &gate;

                    EXPECT_EQ(ScannedRemoval::remove(ticked, scanned, {}, hooks), Status::changed);
                    EXPECT_TRUE(fs::exists(ticked + "/unseen"));
                }
            },
            options);
        if (!setUp.empty()) GTEST_SKIP() << setUp;
    }
}

// In a folder another may write, the person's ticked item and one kept exchange names between the
// check and the removal by name: the kept one went, which the item held tells, and the removal says
// it changed rather than that it removed what was checked.
TEST(ScannedRemoval, NamesExchangedBeforeTheRemovalAreToldFromTheItemHeld) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder to another user";
    struct Case {
        const char* name;
        bool folders;
        uid_t folderOwner;
        mode_t folderMode;
    };
    const std::vector<Case> cases{
        {"files in a group-writable folder", false, 0, 0775},
        {"folders in a group-writable folder", true, 0, 0775},
        {"files in another's sticky folder", false, other, 01777},
        {"folders in another's own folder", true, other, 0755},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        testsupport::TempDir dir;
        const std::string shared = dir.mkdir("shared");
        const std::string ticked = shared + "/ticked", kept = shared + "/kept";
        if (test.folders) {
            fs::create_directory(ticked);
            fs::create_directory(kept);
        } else {
            dir.write("shared/ticked", "ticked");
            dir.write("shared/kept", "kept");
        }
        ASSERT_EQ(::chown(shared.c_str(), test.folderOwner, test.folderOwner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), test.folderMode), 0);
        bool exchanged = false;
        platform::TreeRemover::Hooks hooks;
        hooks.shouldContinue = [&] {
            if (!exchanged)
                exchanged = ::renameat2(AT_FDCWD, ticked.c_str(), AT_FDCWD, kept.c_str(), RENAME_EXCHANGE) == 0;
            return true;
        };
        EXPECT_EQ(ScannedRemoval::remove(ticked, identityOf(ticked), {}, hooks), Status::changed);
        EXPECT_TRUE(exchanged);
        EXPECT_TRUE(fs::exists(kept)) << "the ticked one, under the kept one's name";
    }
}

// A folder may hold several names of one file (a package cache linking its store). Removing one
// name moves the file's change time, yet the others are still the file checked: the folder goes
// whole, checked by its key or walked for its requester alike, and a name outside it stays.
TEST(ScannedRemoval, AFolderHoldingSeveralNamesOfOneFileGoesWhole) {
    const std::vector<std::pair<const char*, std::vector<std::vector<std::string>>>> layouts{
        {"two names in one folder", {{"f", "g"}}},
        {"three names in three folders, beside a file of one", {{"f", "sub/g", "sub/deeper/h"}, {"single"}}},
        {"a store's file linked in, beside names of two files",
         {{"../store", "from-store"}, {"a", "b"}, {"c", "d", "e"}}},
    };
    for (const auto& [layout, files] : layouts)
        for (const bool judged : {true, false}) {
            SCOPED_TRACE(std::string(layout) + (judged ? ", checked by its key" : ", walked for its requester"));
            testsupport::TempDir dir;
            const std::string folder = dir / "folder";
            ASSERT_TRUE(testsupport::makeLinked(folder, files));
            const auto key = platform::FolderContents::key(folder);
            ASSERT_TRUE(key);
            const platform::RootGate gate(::geteuid());
            platform::TreeRemover::Hooks hooks;
            if (!judged) hooks.gate = &gate;
            const auto judge = judged ? platform::FolderContents::sameKey(*key) : ScannedRemoval::FolderJudge{};

            EXPECT_EQ(ScannedRemoval::remove(folder, identityOf(folder), judge, hooks), Status::removed);
            EXPECT_FALSE(fs::exists(folder));
            EXPECT_EQ(fs::exists(dir / "store"), files.front().front() == "../store");
        }
}

// A file of two names rewritten in place between the removal of one name and that of the other,
// its length and modification time put back, is another file: its other name stays.
TEST(ScannedRemoval, AFileOfTwoNamesRewrittenBetweenThemStays) {
    testsupport::TempDir dir;
    const std::string folder = dir / "folder";
    ASSERT_TRUE(testsupport::makeLinked(folder, {{"f", "g"}}));
    const auto key = platform::FolderContents::key(folder);
    ASSERT_TRUE(key);
    std::string other;
    platform::TreeRemover::Hooks hooks;
    hooks.removedOne = [&] {
        if (!other.empty()) return;
        other = fs::exists(folder + "/f") ? folder + "/f" : folder + "/g";
        struct stat was {};
        ASSERT_EQ(::lstat(other.c_str(), &was), 0);
        std::fstream(other, std::ios::in | std::ios::out | std::ios::binary) << "LINKED";
        const struct timespec times[2] = {was.st_atim, was.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    };

    EXPECT_EQ(ScannedRemoval::remove(folder, identityOf(folder), platform::FolderContents::sameKey(*key), hooks),
              Status::changed);
    EXPECT_EQ(platform::FileManager::contentsOfFile(other), "LINKED");
}

// The owner of a folder holding one file's names in both its parts, who has read how the removal
// holds such a file, at its first unlink of one such name removes the file's other names and makes
// new files of its length and times where they were until the number comes back, and so for a file
// of one name not yet reached: only that file's number comes back, no new file goes, everything
// checked goes, and the copy changed.
TEST(ScannedRemoval, NoNewFileGetsTheNumberOfAFileOfSeveralNamesOneOfWhichWent) {
    testsupport::TempDir dir;
    const std::string volume = dir.mkdir("volume");
    const std::string setUp = testsupport::onSmallExt4Volume(volume, 32, [&] {
        const std::string folder = volume + "/copy";
        const auto files = testsupport::twoParts(16, 0);
        ASSERT_TRUE(testsupport::makeLinked(folder, files));
        const auto key = platform::FolderContents::key(folder);
        ASSERT_TRUE(key);
        std::optional<std::vector<std::string>> reused;
        platform::TreeRemover::Hooks hooks;
        hooks.removedOne = [&] {
            if (!reused) reused = testsupport::takeNumberOfOneGone(folder, files);
        };

        EXPECT_EQ(ScannedRemoval::remove(folder, identityOf(folder), platform::FolderContents::sameKey(*key), hooks),
                  Status::changed);
        ASSERT_TRUE(reused) << "no name of a file of several went";
        ASSERT_FALSE(reused->empty()) << "no freed inode number came back";
        EXPECT_EQ(testsupport::wrongAfterReuse(folder, *reused), "");
    });
    if (!setUp.empty()) GTEST_SKIP() << setUp;
}

// A removal holds no more files at once than its bound: past it, a later name of a file whose name
// it took looks changed, as it did before any was held, and stays with its folder.
TEST(ScannedRemoval, PastTheFilesARemovalHoldsTheirLaterNamesStay) {
    constexpr std::size_t past = 40;
    testsupport::TempDir dir;
    const std::string copy = dir / "copy";
    std::vector<std::vector<std::string>> files;
    for (std::size_t i = 0; i < platform::HeldLinks::maxHeld + past; ++i)
        files.push_back({"a/" + std::to_string(i), "b/" + std::to_string(i)});
    ASSERT_TRUE(testsupport::makeLinked(copy, files));
    const auto key = platform::FolderContents::key(copy);
    ASSERT_TRUE(key);
    const auto openNow = [] { return std::distance(fs::directory_iterator("/proc/self/fd"), {}); };
    const auto before = openNow();
    long most = 0;
    platform::TreeRemover::Hooks hooks;
    hooks.removedOne = [&] { most = std::max(most, static_cast<long>(openNow() - before)); };

    EXPECT_EQ(ScannedRemoval::remove(copy, identityOf(copy), platform::FolderContents::sameKey(*key), hooks),
              Status::changed);
    // Besides the files held, the folders open on the way.
    EXPECT_LE(most, static_cast<long>(platform::HeldLinks::maxHeld) + 8);
    std::size_t left = 0;
    for (const std::string part : {"/a", "/b"})
        if (fs::exists(copy + part)) left += std::distance(fs::directory_iterator(copy + part), {});
    EXPECT_EQ(left, past);
}

// This process's own clean of a folder it scanned whole keeps whole each folder in it another
// account may change (by its mode, or as another's), whatever came into it since the scan; a
// copy's judge vouches for what it saw, so a copy goes however open its folders are.
TEST(ScannedRemoval, AFolderAnotherMayChangeIsNotEmptiedInProcessEither) {
    testsupport::TempDir dir;
    const std::string folder = dir / "folder";
    dir.write("folder/open/moved-in", "mine, never scanned");
    dir.write("folder/closed/surplus", "surplus");
    ASSERT_EQ(::chmod((folder + "/open").c_str(), 0777), 0);
    if (::geteuid() == 0) {
        dir.write("folder/others/moved-in", "mine, never scanned");
        ASSERT_EQ(::chown((folder + "/others").c_str(), other, other), 0);
    }

    EXPECT_EQ(ScannedRemoval::remove(folder, identityOf(folder)), Status::othersCanChange);
    EXPECT_EQ(platform::FileManager::contentsOfFile(folder + "/open/moved-in"), "mine, never scanned");
    if (::geteuid() == 0) {
        EXPECT_EQ(platform::FileManager::contentsOfFile(folder + "/others/moved-in"), "mine, never scanned");
    }
    EXPECT_FALSE(fs::exists(folder + "/closed"));

    const std::string copy = dir / "copy";
    dir.write("copy/open/file", "copied");
    ASSERT_EQ(::chmod((copy + "/open").c_str(), 0777), 0);
    const auto key = platform::FolderContents::key(copy);
    ASSERT_TRUE(key);
    EXPECT_EQ(ScannedRemoval::remove(copy, identityOf(copy), platform::FolderContents::sameKey(*key)), Status::removed);
    EXPECT_FALSE(fs::exists(copy));
}

// A run of entries keeps the folder opened for the first of them while its paths stay in it: moved
// away and replaced by a link to another folder with files of the same names, it still loses only the
// scanned files, and a path in another folder is looked up there.
TEST(ScannedRemoval, ARunOfEntriesIsRemovedFromTheFolderItsFirstPathOpened) {
    testsupport::TempDir dir;
    for (const char* name : {"run/f0", "run/f1", "run/f2", "other/f1", "victim/f1", "victim/f2"}) dir.write(name, name);
    const std::string run = dir / "run";
    std::vector<ItemIdentity> scanned;
    for (const char* name : {"f0", "f1", "f2"}) scanned.push_back(identityOf(run + "/" + name));
    platform::SafePath::Parents parents;

    EXPECT_EQ(ScannedRemoval::remove(run + "/f0", scanned[0], {}, {}, &parents), Status::removed);
    fs::rename(run, dir / "moved");
    fs::create_directory_symlink(dir / "victim", run);
    EXPECT_EQ(ScannedRemoval::remove(run + "/f1", scanned[1], {}, {}, &parents), Status::removed);
    EXPECT_EQ(ScannedRemoval::remove(run + "/f2", scanned[2], {}, {}, &parents), Status::removed);
    EXPECT_EQ(ScannedRemoval::remove(dir / "other/f1", identityOf(dir / "other/f1"), {}, {}, &parents),
              Status::removed);

    EXPECT_TRUE(fs::is_empty(dir / "moved"));
    EXPECT_FALSE(fs::exists(dir / "other/f1"));
    EXPECT_EQ(platform::FileManager::contentsOfFile(dir / "victim/f1"), "victim/f1");
    EXPECT_EQ(platform::FileManager::contentsOfFile(dir / "victim/f2"), "victim/f2");
}

// Root removing for a requester refuses another person's folder by its owner before it reads a
// single entry of it: neither a copy's judge nor the emptying walks its tens of thousands.
TEST(ScannedRemoval, AnotherPersonsFolderIsRefusedBeforeAnythingInItIsRead) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another person";
    constexpr uid_t person = 61000, owner = 61001;
    testsupport::TempDir dir;
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "a copy checked by its key" : "a folder scanned whole");
        const std::string folder = dir / (copy ? "copy" : "whole");
        for (int i = 0; i < 2000; ++i) dir.write((copy ? "copy/" : "whole/") + std::to_string(i), "theirs");
        const auto key = platform::FolderContents::key(folder);
        ASSERT_TRUE(key);
        ASSERT_EQ(::chown(folder.c_str(), owner, owner), 0);
        std::size_t looked = 0;
        const platform::RootGate gate(person);
        platform::TreeRemover::Hooks hooks;
        hooks.gate = &gate;
        hooks.shouldContinue = [&] { return ++looked, true; };
        hooks.progressed = [&] { ++looked; };
        const auto judge = copy ? platform::FolderContents::sameKey(*key) : ScannedRemoval::FolderJudge{};

        EXPECT_EQ(ScannedRemoval::remove(folder, identityOf(folder), judge, hooks), Status::othersKept);
        EXPECT_EQ(looked, 0u);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2000);
    }
}

}  // namespace
