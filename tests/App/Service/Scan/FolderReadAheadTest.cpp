#include "App/Service/Scan/FolderReadAhead.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Foundation/DirectoryEnumerator.h"
#include "tests/App/Service/Scan/ScanTestSupport.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

// The varied tree with many small folders, names that are not UTF-8, more hard links, a link to a
// file, a folder nobody may open and two whose items nobody may look at, and folders large enough to
// be read in pieces on several cores.
void makeTree(const testsupport::TempDir& dir) {
    scantest::makeVariedTree(dir);
    for (int a = 0; a < 40; ++a)
        for (int b = 0; b < 5; ++b) dir.write("top/many/" + std::to_string(a) + "/" + std::to_string(b) + "/y", "yy");
    dir.write("top/names/caf\xe9/\xff\xfe", "latin-1");
    dir.write("top/names/\xe6\x97\xa5\xe6\x9c\xac", "utf-8");
    ASSERT_EQ(link((dir / "top/wide/f16").c_str(), (dir / "top/many/3/hard").c_str()), 0);
    ASSERT_EQ(link((dir / "top/wide/f16").c_str(), (dir / "top/names/caf\xe9/hard").c_str()), 0);
    fs::create_symlink(dir / "top/wide/f1", dir / "top/names/to-file");
    dir.write("top/locked/inside/z", "z");
    dir.write("top/many/7/blind/a", "a");
    dir.write("top/many/7/blind/b/c", "c");
    for (int i = 0; i < 1300; ++i) {
        dir.write("top/large/" + std::to_string(i), std::string(i % 3, 'x'));
        dir.write("top/large-blind/" + std::to_string(i), "b");
    }
    fs::create_directory(dir / "top/large/sub");
    dir.write("top/large/sub/deeper/z", "z");
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
        if (entry.is_directory() && !entry.is_symlink()) scantest::openUp(entry.path());
    scantest::openUp(dir.path());
    chmod((dir / "top/locked").c_str(), 0);
    chmod((dir / "top/many/7/blind").c_str(), 0444);  // listed, but its items cannot be looked at
    chmod((dir / "top/large-blind").c_str(), 0444);
}

struct WalkRun {
    platform::DirectoryEnumerationOptions options;
    std::function<bool(const platform::DirectoryEnumerator::Entry&)> skips;  // descendants of these
    bool stopAtFirstError = false;
};

// Everything a walk gave, in order: items with what they are, their level and folder access, and errors.
// `budget`: that of the read-ahead, none for the walk on one thread.
std::vector<std::string> walk(const std::string& root, const WalkRun& run, std::optional<std::size_t> budget) {
    std::vector<std::string> lines;
    platform::DirectoryEnumerator walker(
        root, run.options,
        [&](const std::string& path, std::error_code error) {
            lines.push_back("error " + path + " " + error.message());
            return !run.stopAtFirstError;
        },
        budget ? std::make_shared<FolderReadAhead>(*budget) : nullptr);
    while (auto entry = walker.nextObject()) {
        const auto& v = entry->values;
        const auto* access = walker.folderAccess();
        lines.push_back(entry->path + " " + v.name + " level " + std::to_string(walker.level()) + " dir " +
                        std::to_string(v.isDirectory) + " link " + std::to_string(v.isSymbolicLink) + " size " +
                        std::to_string(v.fileSize.value_or(-1)) + " inode " + std::to_string(v.inode) + " links " +
                        std::to_string(v.linkCount) + " package " + std::to_string(v.isPackage) + " access " +
                        (access ? std::to_string(access->writable) + std::to_string(access->sticky) : "none"));
        if (run.skips && run.skips(*entry)) walker.skipDescendants();
    }
    return lines;
}

bool hasError(const std::vector<std::string>& lines, const std::string& about) {
    for (const auto& line : lines)
        if (line.starts_with("error ") && line.find(about) != std::string::npos) return true;
    return false;
}

// Whether the walk read ahead gives what the walk on one thread gives, for every run, with the usual
// budget and with one a few folders spend (the readers stop and start again all along); the first
// difference goes to standard error. `barred`: the locked and blind folders must have been reported.
bool sameWalks(const std::string& root, const std::vector<WalkRun>& runs, bool barred) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto alone = walk(root, runs[i], std::nullopt);
        if (barred && i == 0 &&
            !(hasError(alone, "/locked ") && hasError(alone, "/blind/a ") && hasError(alone, "/large-blind/1299 "))) {
            std::cerr << "the barred folders were not reported\n";
            return false;
        }
        for (int repeat = 0; repeat < 6; ++repeat) {
            const auto ahead = walk(root, runs[i], repeat % 2 ? 4096 : FolderReadAhead::readAheadBytes);
            if (ahead == alone) continue;
            std::size_t at = 0;
            while (at < alone.size() && at < ahead.size() && alone[at] == ahead[at]) ++at;
            std::cerr << "run " << i << " repeat " << repeat << " differs at line " << at << ": "
                      << (at < alone.size() ? alone[at] : "(end)") << " / " << (at < ahead.size() ? ahead[at] : "(end)")
                      << "\n";
            return false;
        }
        if (alone.size() < 10) {
            std::cerr << "run " << i << " walked almost nothing\n";
            return false;
        }
    }
    return true;
}

TEST(FolderReadAhead, TheWalkMeetsWhatItMeetsAloneInTheSameOrder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir dir;
    makeTree(dir);
    const auto named = [](const char* name) {
        return [name](const platform::DirectoryEnumerator::Entry& entry) { return entry.values.name == name; };
    };
    const std::vector<WalkRun> runs = {
        {{}, {}, false},
        {{.skipsHiddenFiles = true, .skipsPackageDescendants = true}, {}, false},
        {{}, named("d10"), false},  // a folder taken whole, deep below
        {{}, [](const auto& entry) { return entry.values.isDirectory && entry.values.name.size() == 1; }, false},
        {{}, {}, true},  // the first error ends the walk
    };
    // The folders that cannot be opened or looked into only stop a user who is not root.
    EXPECT_EXIT(std::exit(scantest::becomeNobody() && sameWalks(dir / "top", runs, true) ? 0 : 1),
                testing::ExitedWithCode(0), "");
    EXPECT_TRUE(sameWalks(dir / "top", runs, geteuid() != 0));
}

}  // namespace
// A folder the walk skips after it and what lies below it were read ahead gives their bytes back to
// the budget; kept, they would hold the readers stopped for the rest of the walk.
TEST(FolderReadAhead, ASkippedFolderGivesBackWhatWasReadBelowIt) {
    testsupport::TempDir dir;
    for (int i = 0; i < 30; ++i) dir.write("top/a/" + std::to_string(i) + "/deeper/x", "x");
    dir.write("top/b/y", "y");
    FolderReadAhead readAhead;
    platform::FolderSource::Token top = 0;
    const auto listing = readAhead.begin(dir / "top", {}, platform::detail::Credentials::current(), top);
    const auto indexOf = [&](const std::string& name) {
        for (std::size_t i = 0; i < listing.items.size(); ++i)
            if (listing.items[i].name == name) return i;
        return listing.items.size();
    };
    // The readers read a, its folders and theirs: wait until nothing more comes in.
    for (std::size_t last = ~std::size_t{0}, waits = 0; waits < 100 && readAhead.heldBytes() != last; ++waits) {
        last = readAhead.heldBytes();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_GT(readAhead.heldBytes(), 0u);
    readAhead.skip(top, indexOf("a"));
    const std::size_t b = indexOf("b");
    platform::FolderSource::Token taken = 0;
    readAhead.enter(top, b, dir / "top/b", {listing.items[b].device, listing.items[b].inode}, taken);
    EXPECT_EQ(readAhead.heldBytes(), 0u);
}

}  // namespace sweepora
