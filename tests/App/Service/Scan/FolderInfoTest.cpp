/*
 * Builds small trees of files with known byte counts and checks what FolderInfo reads, sizes,
 * lists and deletes from them. The expected totals are sums of the lengths written, so changing a
 * string passed to dir.write changes the numbers further down the same test. Progress callbacks
 * are looked at only after the main queue has been drained or pumped. The tests about permissions
 * do their checks in a child process that has become another user, and hand the verdict back as an
 * exit code. The deletion tests also look at the disk, not just at the returned status.
 */
#include "App/Service/Scan/FolderInfo.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/System/SystemLog.h"
#include "tests/App/Service/Scan/ScanTestSupport.h"
#include "tests/Platform/Archive/Support/FolderSwapper.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace sweepora {
namespace {

using platform::URL;

// FolderUrl takes its address as a string, so a path goes through URL first, which also takes care
// of characters that need escaping.
std::string fileURL(const std::string& path) { return URL::fileURLWithPath(path).absoluteString(); }

// Sorted because the order in which a folder gives its entries is up to the file system.
// Duplicates are kept, so an item recorded twice still makes a comparison fail.
std::vector<std::string> names(const std::vector<FolderInfoPtr>& nodes) {
    std::vector<std::string> result;
    for (const auto& node : nodes) result.push_back(node->name);
    std::sort(result.begin(), result.end());
    return result;
}

TEST(FolderInfoTest, DefaultNode) {
    auto node = FolderInfo::make();
    EXPECT_EQ(node->findex, 0);
    EXPECT_EQ(node->name, "None");
    EXPECT_TRUE(node->icon.isEmpty());
    EXPECT_EQ(node->color, TextColor::white());
    EXPECT_EQ(node->date, platform::Date::min());
    EXPECT_EQ(node->url.absoluteString(), "~/.nonepath");
    EXPECT_TRUE(node->children.empty());
    EXPECT_EQ(node->dbNumber, "");
    // A FolderUrl made from an address alone counts as an unchecked "Folder". The calls below that
    // pass only fileURL(...) depend on these two defaults.
    FolderUrl root("file:///x");
    EXPECT_EQ(root.type, "Folder");
    EXPECT_EQ(root.checked, 0);
}

// Sizes are sums of file contents at every depth, hidden files and package contents included: ten
// 10, sub 15 + 5 = 20, Viewer.app 4, so the folder comes to 34. The package is one child of the
// node, and its inner files do not show up among the children.
TEST(FolderInfoTest, FolderWithChildrenIsSizedByItsEntries) {
    testsupport::TempDir dir;
    dir.write("f/ten", "0123456789");
    dir.write("f/sub/a", std::string(15, 'a'));
    dir.write("f/sub/deeper/.b", std::string(5, 'b'));
    dir.write("f/Viewer.app/Contents/x", "1234");

    // Collects each size passed to the progress callback, so that the number of calls can be
    // checked as well as their sum.
    std::vector<int64_t> notices;
    auto node = FolderInfo::folderInfo(FolderUrl(fileURL(dir / "f"), "Folder", 1), true,
                                       [&](const std::string&, int64_t size) { notices.push_back(size); });
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->isFolder);
    EXPECT_EQ(node->size, 34);
    EXPECT_EQ(names(node->children), (std::vector<std::string>{"Viewer.app", "sub", "ten"}));
    for (const auto& child : node->children) {
        // The checked value of the root, 1 here, is handed down to its children.
        EXPECT_EQ(child->checked, 1);
        if (child->name == "sub") {
            EXPECT_EQ(child->size, 20);
        }
        if (child->name == "Viewer.app") {
            EXPECT_TRUE(child->isPackage);
        }
    }
    // The notices arrive through the main queue, so the vector is complete only after draining.
    // One notice for the whole 34 bytes is expected, not one for each child.
    scantest::drainMain();
    EXPECT_EQ(notices, std::vector<int64_t>{34});

    // With false as the second argument the folder is neither listed nor measured, hence size 0
    // although it holds 34 bytes. A missing folder gives a null pointer, not an empty node.
    auto bare = FolderInfo::folderInfo(FolderUrl(fileURL(dir / "f")), false);
    EXPECT_EQ(bare->size, 0);
    EXPECT_TRUE(bare->children.empty());
    EXPECT_EQ(FolderInfo::folderInfo(FolderUrl(fileURL(dir / "missing"))), nullptr);
}

// The filter sees items at any depth, but the walk stays out of packages: P.app/inner.log has the
// right extension and is still absent. The two logs found give 2 + 3 = 5 bytes.
TEST(FolderInfoTest, FilteredReadsRecordWhatTheFilterAcceptsOnce) {
    testsupport::TempDir dir;
    dir.write("f/a.log", "12");
    dir.write("f/x/b.log", "345");
    dir.write("f/x/y/c.txt", "6");
    dir.write("f/P.app/inner.log", "999");
    const FolderUrl root(fileURL(dir / "f"));

    auto logs = FolderInfo::filterChildrenOfDirectory(
        root, {}, FolderInfo::PathFilter([](const URL& url) { return url.pathExtension() == "log"; }));
    EXPECT_EQ(names(logs.children), (std::vector<std::string>{"a.log", "b.log"}));
    EXPECT_EQ(logs.totalSize, 5);

    // Accepting everything records the direct entries only: each recorded folder closes its branch.
    auto all = FolderInfo::filterChildrenOfDirectory(root, {}, FolderInfo::PathFilter([](const URL&) { return true; }));
    // The total is that of the four files, each counted once: a.log 2, x with 3 + 1 below it, and
    // P.app 3. If the walk went on below a recorded folder, b.log and c.txt would be listed and
    // added a second time.
    EXPECT_EQ(names(all.children), names(FolderInfo::childrenOfDirectory(root).children));
    EXPECT_EQ(all.totalSize, 2 + 3 + 1 + 3);

    // Under the per-user temporary folders the first three levels are never recorded by a path filter.
    dir.write("t/var/folders/l1/l2/l3/l4.bin", "1");
    // The filter accepts everything, yet l1, l2 and l3 are passed through without being recorded,
    // and l4.bin on the fourth level is the first item taken. The root lies inside the test's own
    // folder, so the rule does not need a path that starts at /var.
    auto temp = FolderInfo::filterChildrenOfDirectory(FolderUrl(fileURL(dir / "t/var/folders")), {},
                                                      FolderInfo::PathFilter([](const URL&) { return true; }));
    EXPECT_EQ(names(temp.children), std::vector<std::string>{"l4.bin"});
}

// Four roots of different types go in and four nodes come out, but not one for each root.
// "Children" gives the three files of c, 1 + 2 + 3 = 6 bytes, and "File" gives single with 4,
// which makes 10. The last two roots add neither a node nor a byte.
TEST(FolderInfoTest, FolderInfoListByRootType) {
    testsupport::TempDir dir;
    dir.write("c/1", "a");
    dir.write("c/2", "bb");
    dir.write("c/3", "ccc");
    const std::string file = dir.write("single", "dddd");
    std::vector<float> shares;
    auto [list, total] = FolderInfo::folderInfoList(
        {FolderUrl(fileURL(dir / "c"), "Children", 0), FolderUrl(fileURL(file), "File", 0),
         FolderUrl(fileURL(dir / "c"), "FolderWithChildren", 0), FolderUrl(fileURL(dir / "none"), "Folder", 0)},
        {}, [&](float share) { shares.push_back(share); });
    ASSERT_EQ(list.size(), 4u);
    // The findex runs on across the roots instead of starting again at each one, so it matches the
    // position in the combined list.
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->findex, static_cast<int64_t>(i));
    EXPECT_EQ(list[3]->name, "single");
    EXPECT_EQ(total, 10);
    scantest::drainMain();
    // Each root is worth 1 / 4 of the progress, including those that gave nothing. Leaving their
    // share out would keep the sum below 1.
    EXPECT_EQ(shares, std::vector<float>(4, 0.25f));
    EXPECT_TRUE(FolderInfo::folderInfoList({}).first.empty());
}

TEST(FolderInfoTest, FilteredListingSharesAndBatchedProgress) {
    testsupport::TempDir dir;
    dir.write("r/a/b/c/d/e/deep.bin", "123456");
    dir.write("r/top.bin", "1");
    dir.write("r/.hidden/x.bin", "1");
    dir.write("r/third/Pkg.app/x.bin", "1");
    std::vector<float> shares;
    int64_t reported = 0;
    // SkipSelf leaves the folder itself out but still goes down into it, which is how deep.bin,
    // five folders below the root, is reached.
    auto filesOnly = [](const URLResourceValues& values) {
        return values.isDirectory().value_or(false) ? FilterType::SkipSelf : FilterType::NoSkip;
    };
    ChildrenInfo files = FolderInfo::filesFromDirWithFilter(
        FolderUrl(fileURL(dir / "r"), "Folder", -1), [&](const std::string&, int64_t size) { reported += size; },
        [&](float share) { shares.push_back(share); }, filesOnly);
    // The files under .hidden and inside Pkg.app are missing although the filter would accept
    // them: the listing enters neither hidden folders nor packages. What is left is 6 + 1 = 7
    // bytes.
    EXPECT_EQ(names(files.children), (std::vector<std::string>{"deep.bin", "top.bin"}));
    EXPECT_EQ(files.totalSize, 7);
    for (const auto& node : files.children) EXPECT_EQ(node->checked, -1);
    scantest::drainMain();
    // Sizes may be reported in batches, so the test adds them up and does not count the calls.
    EXPECT_EQ(reported, 7);
    EXPECT_EQ(shares, std::vector<float>(4, 0.25f));  // three visible top-level entries and the final step

    // SkipChildren is the opposite of SkipSelf: the folder is recorded and nothing below it is
    // visited, so only the visible top level remains.
    auto skipFolder = FolderInfo::filesFromDirWithFilter(FolderUrl(fileURL(dir / "r")), {}, {},
                                                         [](const URLResourceValues& values) {
                                                             return values.isDirectory().value_or(false)
                                                                        ? FilterType::SkipChildren
                                                                        : FilterType::NoSkip;
                                                         });
    EXPECT_EQ(names(skipFolder.children), (std::vector<std::string>{"a", "third", "top.bin"}));
}

TEST(FolderInfoTest, FolderSizes) {
    testsupport::TempDir dir;
    dir.write("f/ten", "0123456789");
    dir.write("f/.five", "12345");
    dir.write("u/a/x", std::string(100, 'x'));
    dir.write("u/b/y", std::string(20, 'y'));
    dir.write("u/.h/z", "zz");
    dir.write("u/c", "c");
    dir.write("ds/.DS_Store", "123456");
    dir.write("ds/seven", "1234567");

    // Hidden files count, 10 + 5 = 15. A plain file gives 0 here, not its own length, and so does
    // a path that does not exist.
    EXPECT_EQ(FolderInfo::getFolderSize(URL::fileURLWithPath(dir / "f")), 15);
    EXPECT_EQ(FolderInfo::getFolderSize(URL::fileURLWithPath(dir / "f/ten")), 0);
    EXPECT_EQ(FolderInfo::getFolderSize(URL::fileURLWithPath(dir / "none")), 0);

    auto usage = FolderInfo::getFolderUsageWithFilter(URL::fileURLWithPath(dir / "u"), [](const URL&) { return false; });
    // Usage has one entry for each visible subfolder, keyed by full path. The hidden folder .h and
    // the plain file c have no entry.
    EXPECT_EQ(usage, (std::map<std::string, int64_t>{{dir / "u/a", 100}, {dir / "u/b", 20}}));
    // True from this filter means leave out: with b refused only the entry for a remains, while
    // the filter above that returns false keeps both.
    auto filtered = FolderInfo::getFolderUsageWithFilter(URL::fileURLWithPath(dir / "u"),
                                                         [](const URL& url) { return url.lastPathComponent() == "b"; });
    EXPECT_EQ(filtered.size(), 1u);

    // This measure leaves .DS_Store out, so the answer is 7 and not 6 + 7 = 13.
    EXPECT_EQ(FolderInfo::fastFolderSizeAtFSRef(dir / "ds"), 7);
    EXPECT_EQ(FolderInfo::fastFolderSizeAtFSRef(dir / "none"), 0);

    // No size is negative, so -1 stands for "no answer yet". The answer is delivered on the main
    // thread, which is this one, so the test has to pump the queue while waiting; simply blocking
    // would hold the callback back.
    std::atomic<int64_t> async{-1};
    FolderInfo::asyncGetFolderSize(URL::fileURLWithPath(dir / "f"), [&](int64_t size) {
        EXPECT_TRUE(platform::DispatchQueue::isMainThread());
        async = size;
    });
    EXPECT_TRUE(scantest::pumpUntil([&] { return async != -1; }));
    EXPECT_EQ(async, 15);
}

TEST(FolderInfoTest, DeleteFileRemovesOnlyWhatTheUserMayDelete) {
    // In this style the child runs the test program again from the start of this test, so the
    // folders below are made anew in the child before it changes user.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir dir;
    scantest::openUp(dir.path());
    // The item's folder belongs to the user running the test. On Unix, removing a name takes write
    // permission on the folder that holds it, so this is the item the other user must be refused.
    const std::string locked = dir.write("locked/item", "x");
    const std::string mine = dir.mkdir("mine");
    // Gives the folder to the user the child turns into, so that it can create a tree there and
    // delete it again.
    chown(mine.c_str(), 65534, 65534);
    // Changing user cannot be undone in the test process, hence the child. It exits with 2 when
    // the change fails, 1 when a check fails, and 0 only if the locked item was refused and still
    // exists and the tree was removed and is gone.
    EXPECT_EXIT(
        {
            if (!scantest::becomeNobody()) std::exit(2);
            mkdir((mine + "/tree").c_str(), 0755);
            FILE* inner = fopen((mine + "/tree/inner").c_str(), "w");
            if (inner) fclose(inner);
            using Status = platform::ScannedRemoval::Status;
            bool lockedKept = FolderInfo::deleteFile(URL::fileURLWithPath(locked), {}) == Status::refused &&
                              access(locked.c_str(), F_OK) == 0;
            bool treeGone = FolderInfo::deleteFile(URL::fileURLWithPath(mine + "/tree"), {}) == Status::removed &&
                            access((mine + "/tree").c_str(), F_OK) != 0;
            std::exit(lockedKept && treeGone ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Another user who may write the folder holding a scanned item's folder puts a link to the person's
// documents in its place: once (the scanned identity recorded, or none), or exchanging the two names
// as fast as it can while the item is removed (the folder swapped is the one the scan saw). The person's file of the same name never goes.
TEST(FolderInfoTest, DeleteFileFollowsNoLinkAnotherUserPlacedOnTheWay) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the other user";
    using Status = platform::ScannedRemoval::Status;
    testsupport::TempDir dir;
    scantest::openUp(dir.path());
    // It has the same name as the scanned item, so once docs is a link to Documents the item's
    // path leads to this file.
    const std::string notes = dir.write("home/Documents/notes.txt", "the person's notes");
    const std::string shared = dir.mkdir("shared");
    chmod(shared.c_str(), 0777);  // a group folder without the sticky bit
    const std::string docs = dir.mkdir("shared/docs");
    const std::string item = docs + "/notes.txt";
    // Puts the junk item in place and returns its identity as a scan would have recorded it. It
    // has to run before the link is placed, or it would write over and describe the person's file.
    const auto scanOf = [&] {
        dir.write("shared/docs/notes.txt", "junk");
        return FolderInfoFields::of(*platform::FileManager::resourceValues(item), item, URL::fileURLWithPath(item), 4, 1)
            .scanned;
    };
    // The real folder is moved aside, not deleted, so that it can be put back. lchown changes the
    // owner of the link itself, where chown would follow it and give away Documents.
    const auto linkInstead = [&] {
        rename(docs.c_str(), (shared + "/kept").c_str());
        symlink((dir / "home/Documents").c_str(), docs.c_str());
        lchown(docs.c_str(), 65534, 65534);
    };
    // The refusal must not depend on a recorded identity: with an empty one there is nothing to
    // compare the item with, and the link alone has to stop the removal.
    for (const bool recorded : {true, false}) {
        SCOPED_TRACE(recorded);
        const auto scanned = scanOf();
        linkInstead();
        EXPECT_EQ(FolderInfo::deleteFile(URL::fileURLWithPath(item), recorded ? scanned : platform::ItemIdentity{}),
                  Status::linkOnTheWay);
        EXPECT_EQ(access(notes.c_str(), F_OK), 0);
        // Removes just the link and brings the real folder back, so the second pass starts from
        // the same layout as the first.
        unlink(docs.c_str());
        rename((shared + "/kept").c_str(), docs.c_str());
    }

    // The other exchanges the folder's name with its link while the person's folder is put back
    // in one rename, each round, and its item removed.
    testsupport::FolderSwapper swapper(65534, shared, "docs", dir / "home/Documents");
    int lost = 0, removed = 0;
    for (int round = 0; round < 200; ++round) {
        swapper.startRound(testsupport::FolderSwapper::Decoy::link);
        const std::string staged = dir.write("stage/notes.txt", "junk");
        // The identity is taken while the folder is still at its staging place. A rename keeps the
        // inode, so it still describes the item once the folder is called docs.
        const auto scanned =
            FolderInfoFields::of(*platform::FileManager::resourceValues(staged), staged, URL::fileURLWithPath(staged), 4, 1)
                .scanned;
        ASSERT_EQ(rename((dir / "stage").c_str(), docs.c_str()), 0);
        // Odd rounds pass the recorded identity and even rounds an empty one, 100 of each. Which
        // status comes back depends on who wins the race, so removals are counted but not
        // asserted.
        removed += FolderInfo::deleteFile(URL::fileURLWithPath(item), round % 2 ? scanned : platform::ItemIdentity{}) ==
                   Status::removed;
        swapper.pause();
        if (access(notes.c_str(), F_OK) != 0) {
            ++lost;
            // Put back so that a later loss is noticed too; otherwise every round after the first
            // loss would count as one.
            dir.write("home/Documents/notes.txt", "the person's notes");
        }
    }
    EXPECT_EQ(lost, 0) << "the person's file went in " << lost << " of 200 rounds (" << removed << " removed as asked)";
    // Without a single exchange the rounds above would have passed with no one interfering, and
    // would show nothing.
    EXPECT_GT(swapper.exchanges(), 0);
}

TEST(FolderInfoTest, EntriesWhoseAttributesCannotBeReadAreSaid) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir dir;
    scantest::openUp(dir.path());
    // Others may list the folder but not look up what is in it.
    const std::string folder = dir.mkdir("listable");
    dir.write("listable/item", "x");
    // Mode 0744 gives others read but not search permission: they get the names in the folder, but
    // looking up the attributes of an entry fails.
    chmod(folder.c_str(), 0744);
    // Both ways of listing must leave the entry out and log it, one message naming the path and
    // the other the file URL. The short pump gives work queued on the main thread time to run
    // before the log is read. Standard output is captured to show that nothing was printed there.
    EXPECT_EXIT(
        {
            if (!scantest::becomeNobody()) std::exit(2);
            platform::SystemLog::Capture log;
            testing::internal::CaptureStdout();
            const auto children = FolderInfo::childrenOfDirectory(FolderUrl(fileURL(folder)));
            const auto listed = FolderInfo::filesFromDirWithFilter(FolderUrl(fileURL(folder)), {}, {}, {});
            platform::DispatchQueue::pumpMainUntil([] { return false; }, std::chrono::milliseconds(20));
            // Said in the system log, naming the item; nothing on standard output.
            std::string said;
            for (const auto& line : log.lines()) said += line + "\n";
            const bool quiet = testing::internal::GetCapturedStdout().empty();
            const bool skipped = children.children.empty() && listed.children.empty();
            const bool both =
                said.find("Error reading file attributes of " + folder + "/item") != std::string::npos &&
                said.find("Error reading file attributes from " + fileURL(folder + "/item") + "\n") != std::string::npos;
            std::exit(skipped && both && quiet ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sweepora
