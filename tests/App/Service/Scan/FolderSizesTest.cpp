#include "App/Service/Scan/FolderSizes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

// Bytes below `folder` as one plain sequential walk sees them: file and link lengths, links not followed.
int64_t reference(const std::string& folder) {
    int64_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat st {};
        if (lstat(entry.path().c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) total += st.st_size;
    }
    return total;
}

// Wide, deep and bushy folders, a package, hidden items, a hard link, a link to a folder and a FIFO.
void makeTree(const testsupport::TempDir& dir) {
    for (int i = 0; i < 300; ++i) dir.write("top/wide/f" + std::to_string(i), std::string(i % 17, 'w'));
    std::string chain = "top/deep";
    for (int depth = 0; depth < 40; ++depth) {
        chain += "/d" + std::to_string(depth);
        dir.write(chain + "/x", std::string(depth, 'd'));
    }
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b) dir.write("top/bushy/" + std::to_string(a) + "/" + std::to_string(b) + "/y", "yy");
    dir.write("top/Tool.app/Contents/bin", std::string(50, 'b'));
    dir.write("top/.hidden/.h", "hidden");
    ASSERT_EQ(link((dir / "top/wide/f16").c_str(), (dir / "top/bushy/hard").c_str()), 0);
    fs::create_directory_symlink(dir / "top/deep", dir / "top/bushy/to-deep");
    ASSERT_EQ(mkfifo((dir / "top/bushy/fifo").c_str(), 0600), 0);
    dir.write("plain.dat", "12345");
}

TEST(FolderSizes, SumWhatASequentialWalkSums) {
    testsupport::TempDir dir;
    makeTree(dir);
    const int64_t whole = reference(dir / "top");
    ASSERT_GT(whole, 0);
    EXPECT_EQ(FolderSizes::below(dir / "top"), whole);

    // Each root in its order, a root given twice measured twice, what is not a folder 0.
    const auto sizes = FolderSizes::below(std::vector<std::string>{
        dir / "top/deep", dir / "plain.dat", dir / "missing", dir / "top/bushy/to-deep", "", dir / "top/deep"});
    EXPECT_EQ(sizes, (std::vector<int64_t>{reference(dir / "top/deep"), 0, 0, 0, 0, reference(dir / "top/deep")}));
    EXPECT_EQ(FolderSizes::below(std::vector<std::string>{}), std::vector<int64_t>{});
}

TEST(FolderSizes, EveryFolderInsideTheItems) {
    testsupport::TempDir dir;
    makeTree(dir);
    const auto sizes = FolderSizes::ofFoldersInside({dir / "top", dir / "plain.dat", dir / "missing"});
    std::size_t folders = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "top")) {
        if (entry.is_symlink() || !entry.is_directory()) continue;
        ++folders;
        const auto found = sizes.find(entry.path().string());
        ASSERT_NE(found, sizes.end()) << entry.path();
        EXPECT_EQ(found->second, reference(entry.path().string())) << entry.path();
    }
    EXPECT_EQ(sizes.size(), folders);  // the items themselves are not measured
}

}  // namespace
}  // namespace sweepora
