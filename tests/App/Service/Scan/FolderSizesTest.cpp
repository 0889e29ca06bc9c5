#include "App/Service/Scan/FolderSizes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/App/Service/Scan/ScanTestSupport.h"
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

void makeTree(const testsupport::TempDir& dir) { scantest::makeVariedTree(dir); }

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

}  // namespace
}  // namespace sweepora
