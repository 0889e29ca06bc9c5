/*
 * Runs the folder walk used by the finders over small trees built in a temporary folder. The
 * parallel tree walk is compared with the one-thread walk on the same items, and the folder tree
 * it fills is compared with sizes measured separately. In the parallel walk a judge callback gives
 * a verdict that depends on the item alone, and a second callback then admits items using state
 * that depends on order, such as the files already seen. The remaining tests cover the listing of
 * a scan folder, with its error reports, and the helpers that spread work over threads.
 */
#include "App/Service/Finders/FinderWalk.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "App/Service/Scan/FolderServices.h"
#include "Platform/System/SystemLog.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

using sweepora::DetailInfoPtr;
using sweepora::DetailKind;
using sweepora::FinderWalk;
using sweepora::FolderServices;
using sweepora::ResourceKey;
using sweepora::URLResourceValues;
using Verdict = FinderWalk::Verdict;
namespace fs = std::filesystem;

namespace {

// judgeItem relies on isDirectory, isRegularFile and localizedName, and treats an absent value as
// false, so dropping one of those keys could quietly turn items into skipped ones.
const sweepora::ResourceKeys keys{ResourceKey::path, ResourceKey::fileSize, ResourceKey::isDirectory,
                                  ResourceKey::isRegularFile, ResourceKey::isPackage, ResourceKey::localizedName};
const platform::DirectoryEnumerationOptions options{.skipsHiddenFiles = true, .skipsPackageDescendants = true};

// Nesting, a folder passed over, a package, hidden items, empty files, a hard link reached after its
// first name, a link to a folder and two top-level items, one of them a plain file.
void makeTree(const testsupport::TempDir& dir) {
    // The sizes differ from file to file, from one byte to six, so a folder total that misses or
    // repeats a file shows up in the size comparison.
    dir.write("top/a/one.dat", "1111");
    dir.write("top/a/empty.dat");
    dir.write("top/a/.hidden", "hidden");
    dir.write("top/a/deep/er/two.dat", "22");
    dir.write("top/a/skip/three.dat", "333");
    dir.write("top/a/Tool.app/inside.dat", "4444");
    dir.write("top/b/five.dat", "55555");
    // Both names lead to the same file. The folder a comes before b, so one.dat must be the name
    // that is kept and zz-link.dat the one refused.
    fs::create_hard_link(dir / "top/a/one.dat", dir / "top/b/zz-link.dat");
    fs::create_directory_symlink(dir / "top/a", dir / "top/b/link");
    dir.write("top/c/d/e/six.dat", "666666");
    dir.write("single.dat", "7");
}

// Keeps no state, so it can be called from several threads and gives the same verdict in whatever
// order items arrive. Only a folder is passed over for being called "skip"; whatever is neither a
// folder nor a regular file is skipped too.
Verdict judgeItem(const URLResourceValues& values) {
    if (values.isDirectory().value_or(false))
        return values.localizedName() == "skip" ? Verdict::skip : Verdict::enter;
    return values.isRegularFile().value_or(false) ? Verdict::take : Verdict::skip;
}

// The two walks build separate nodes, so results are compared by path, with their order kept.
std::vector<std::string> paths(const std::vector<DetailInfoPtr>& nodes) {
    std::vector<std::string> out;
    for (const auto& node : nodes) out.push_back(node->url.path());
    return out;
}

}  // namespace

// The parallel walk must give what the one-thread walk gives with a filter that judges, then admits:
// the same nodes in the same order, the same levels, and the same items admitted in the same order.
TEST(FinderWalk, TreeWalkMatchesTheSequentialWalk) {
    testsupport::TempDir dir;
    makeTree(dir);
    const std::vector<platform::URL> items{platform::URL::fileURLWithPath(dir / "top"),
                                           platform::URL::fileURLWithPath(dir / "single.dat")};

    std::map<std::string, int> sequentialLevels;
    std::vector<std::string> sequentialAdmitted;
    FinderWalk::SeenFiles sequentialSeen;
    const auto sequential = FinderWalk::walk(
        items, keys, options, 0, {}, {},
        [&](const URLResourceValues& values, platform::DirectoryEnumerator* in) {
            // Without an enumerator the item is one of the top-level items handed in, which counts
            // as level 0.
            sequentialLevels[values.itemPath()] = in ? in->level() : 0;
            const Verdict verdict = judgeItem(values);
            // The verdict is tested first so that a skipped item is never recorded as seen;
            // otherwise it could block a later name of the same file.
            const bool admitted = verdict != Verdict::skip && sequentialSeen.firstVisit(values);
            if (admitted) sequentialAdmitted.push_back(values.itemPath());
            // A folder that is not admitted must be closed explicitly, or the enumerator would go
            // on into it and reach skip/three.dat.
            if (in && values.isDirectory().value_or(false) && !admitted) in->skipDescendants();
            // Folders judged enter are admitted and listed in sequentialAdmitted, but return false
            // here, so they do not become results themselves.
            return admitted && verdict == Verdict::take;
        },
        {});

    std::mutex lock;
    std::map<std::string, int> levels;
    std::vector<std::string> admitted;
    FinderWalk::SeenFiles seen;
    int itemsDone = 0;
    FinderWalk::Tree tree;
    const auto parallel = FinderWalk::treeWalk(
        items, keys, options, 0, {}, {},
        [&](const URLResourceValues& values, int level, bool) {
            // Judging may happen on several threads at once, and the map of levels is shared
            // between them.
            std::lock_guard guard(lock);
            levels[values.itemPath()] = level;
            return judgeItem(values);
        },
        [&](const URLResourceValues& values, Verdict, sweepora::DetailInfo*) {
            // No lock is taken here, so this callback counts on being called one at a time. The
            // order matters as well: which of two hard links wins, and the order of the admitted
            // list, both follow from the order of these calls.
            if (!seen.firstVisit(values)) return false;
            admitted.push_back(values.itemPath());
            return true;
        },
        [&] { ++itemsDone; }, tree);

    const auto found = paths(parallel);
    EXPECT_EQ(found, paths(sequential));
    EXPECT_EQ(levels, sequentialLevels);
    EXPECT_EQ(admitted, sequentialAdmitted);
    EXPECT_EQ(itemsDone, 2);
    // What the walk must have left out, whoever walks.
    for (const char* out : {"top/a/skip/three.dat", "top/a/Tool.app/inside.dat", "top/b/zz-link.dat", "top/a/.hidden",
                            "top/a/empty.dat", "top/b/link/one.dat"})
        EXPECT_EQ(std::count(found.begin(), found.end(), dir / out), 0) << out;
    // The five are one.dat, two.dat, five.dat, six.dat and single.dat. The judge does not look at
    // size or at packages, so empty.dat and Tool.app/inside.dat are not left out by its verdict.
    EXPECT_EQ(found.size(), 5u);
}

// Every folder is read once, those the finder passes over included, and measured as the walker measures.
TEST(FinderWalk, TheTreeHoldsEveryFolderMeasuredAsTheWalkerMeasures) {
    testsupport::TempDir dir;
    makeTree(dir);
    // A hidden folder with content: the walk does not show it, yet the tree must hold it with its
    // size.
    dir.write("top/a/.hidden-folder/inside.dat", "88888888");
    FinderWalk::Tree tree;
    FinderWalk::treeWalk(
        {platform::URL::fileURLWithPath(dir / "top"), platform::URL::fileURLWithPath(dir / "single.dat")}, keys,
        options, 0, {}, {}, [](const URLResourceValues& values, int, bool) { return judgeItem(values); },
        [](const URLResourceValues&, Verdict, sweepora::DetailInfo*) { return true; }, {}, tree);
    for (const auto& entry : fs::recursive_directory_iterator(dir / "top")) {
        // is_directory follows links, so top/b/link would pass as a folder without the second
        // test.
        if (!entry.is_directory() || entry.is_symlink()) continue;
        const auto path = entry.path().string();
        const auto* folder = tree.folderAt(path);
        // Asserted rather than expected, because the pointer is dereferenced just below.
        ASSERT_NE(folder, nullptr) << path;
        EXPECT_EQ(folder->size, FolderServices::calculateSize(platform::URL::fileURLWithPath(path), DetailKind::Folder))
            << path;
        // Being in the tree and being visible are separate: the folder passed over, the package
        // and the hidden folder are all measured but not marked visible.
        EXPECT_EQ(folder->visible, path.find("skip") == std::string::npos && path.find("Tool.app") == std::string::npos &&
                                       path.find(".hidden") == std::string::npos)
            << path;
    }
    EXPECT_EQ(tree.folderAt(dir / "top/b/link"), nullptr);
    EXPECT_EQ(tree.folderAt(dir / "single.dat"), nullptr);
}

TEST(FinderWalk, AScanFolderThatIsALinkIsFollowedOnceAndAnUnreadableOneIsSaid) {
    testsupport::TempDir dir;
    const testsupport::RedirectedPlaces places(dir.path());
    dir.write("real/Documents/a.txt", "a");
    dir.write("real/Documents/sub/b.txt", "b");
    fs::create_directory_symlink(dir / "real/Documents", dir / "Documents");
    std::vector<std::string> said;
    const auto progress = [&said](const std::string& text, int64_t) { said.push_back(text); };

    std::vector<std::string> items;
    for (const auto& item : FinderWalk::topLevelItems(dir / "Documents", progress)) items.push_back(item.path());
    // The order of the listing is not part of what is checked.
    std::sort(items.begin(), items.end());
    // The paths are those of the real folder, not of the link. The folder sub is returned as one
    // item, so b.txt inside it is not listed.
    EXPECT_EQ(items, (std::vector<std::string>{dir / "real/Documents/a.txt", dir / "real/Documents/sub"}));
    EXPECT_TRUE(said.empty());

    platform::SystemLog::Capture log;
    // A path that does not exist and one that names a plain file must fail alike: no items, one
    // message naming the path, and one log line each, hence the two counted below.
    for (const std::string& missing : {dir / "missing", dir / "real/Documents/a.txt"}) {
        said.clear();
        EXPECT_TRUE(FinderWalk::topLevelItems(missing, progress).empty());
        ASSERT_EQ(said.size(), 1u) << missing;
        EXPECT_NE(said[0].find(missing), std::string::npos);
    }
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("Cannot scan the folder") != std::string::npos; }),
              2);
}

// Ranges cover every index once, none longer than asked; and no more calls run at once than the
// processors the caller may run on (bound to two here), however many the machine has: the rest
// would only take turns on them. Each call waits a while for a third to join it, which only too
// many workers would bring.
TEST(FinderWalk, ParallelRangesCoverEveryIndexOnceOnTheProcessorsTheCallerMayUse) {
    // 1000 is not a multiple of 16, so at least one range has to be shorter than the limit. The
    // counters are atomic because ranges may run at the same time.
    std::vector<std::atomic<int>> visits(1000);
    FinderWalk::parallelForRanges(visits.size(), 16, 4, [&](std::size_t begin, std::size_t end) {
        EXPECT_LE(end - begin, 16u);
        EXPECT_LT(begin, end);
        for (std::size_t i = begin; i < end; ++i) ++visits[i];
    });
    for (std::size_t i = 0; i < visits.size(); ++i) ASSERT_EQ(visits[i], 1) << i;

    cpu_set_t all, two;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    // Skips before the affinity is changed, so there is nothing to restore on this way out.
    if (CPU_COUNT(&all) < 3) GTEST_SKIP() << "fewer than three processors";
    CPU_ZERO(&two);
    // Picks the first two processors from the allowed set, since numbers 0 and 1 may not be open
    // to this process.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &two), ++taken;
    ASSERT_EQ(::sched_setaffinity(0, sizeof two, &two), 0);
    std::atomic<int> running = 0, most = 0;
    const auto seen = [&](int now) {
        // Raises the maximum without a lock. A failed exchange reloads was, so if another thread
        // has meanwhile stored 3, a thread holding 2 stops instead of lowering it.
        for (int was = most; now > was && !most.compare_exchange_weak(was, now);) {}
    };
    FinderWalk::parallelFor(6, [&](std::size_t) {
        seen(++running);
        // The limit lets the calls finish when no third one comes: with two at a time, six calls
        // take three rounds, about 0.9 seconds.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (running < 3 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        // Read again after the wait, to count calls that joined in the meantime.
        seen(running);
        --running;
    });
    ::sched_setaffinity(0, sizeof all, &all);
    EXPECT_LE(most, 2);
}
