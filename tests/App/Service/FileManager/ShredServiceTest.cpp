/*
 * Checks the list of files and folders to shred that ShredService keeps in static state: what may
 * be added, how a position finds its entry and what cleaning removes. That state outlives a test,
 * so the fixture empties it before and after each one. The paths are real items in a temporary
 * directory, since adding reads the disk and cleaning deletes from it.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/FileManager/ShredService.h"
#include "tests/App/Service/FileManager/EmptyShredList.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using sweepora::ShredService;
using testing::ElementsAre;
using testing::Pair;

class ShredList : public testing::Test {
protected:
    void SetUp() override { sweepora::test::emptyShredList(); }
    void TearDown() override { sweepora::test::emptyShredList(); }
    testsupport::TempDir dir_;
};

TEST_F(ShredList, OverlapIsByPathComponents) {
    struct Case {
        const char *a, *b;
        bool overlap;
    } cases[] = {{"/a/b", "/a/bc", false}, {"/a/b", "/a/b/c", true}, {"/a/b/", "/a/b", true},
                 {"/a/bc", "/a/b", false}, {"/", "/x", true},        {"/a/b", "/a/b", true}};
    // A shared text prefix is not enough: /a/b and /a/bc are siblings. A trailing slash makes no
    // difference, and the root overlaps what lies below it.
    for (const auto& c : cases) EXPECT_EQ(ShredService::overlaps(c.a, c.b), c.overlap) << c.a << " " << c.b;
}

TEST_F(ShredList, SiblingsAreTakenAndNestedEntriesRefused) {
    const auto b = dir_ / "b", bc = dir_ / "bc";
    dir_.write("bc/.hidden", "h");
    dir_.write("bc/deep/file", "f");
    fs::create_directory(b);
    const auto single = dir_.write("single", "s");
    EXPECT_THAT(ShredService::addFileOrDict(bc), Pair(true, ""));
    EXPECT_THAT(ShredService::addFileOrDict(b), Pair(true, ""));
    EXPECT_THAT(ShredService::addFileOrDict(single), Pair(true, ""));
    EXPECT_THAT(ShredService::addFileOrDict(single), Pair(false, ""));
    EXPECT_FALSE(ShredService::addFileOrDict(bc + "/deep/file").first);
    // Overlap is refused in both directions: above, a file inside the listed bc; here, the folder
    // that contains the listed entries.
    EXPECT_FALSE(ShredService::addFileOrDict(dir_.path()).first);
    EXPECT_THAT(ShredService::addFileOrDict(dir_ / "none"), Pair(false, dir_ / "none "));
    // The folder's files are kept as file URLs, hidden and nested ones included; the subfolder
    // deep has no entry itself.
    EXPECT_THAT(ShredService::shredDict().at(bc), ElementsAre("file://" + bc + "/.hidden", "file://" + bc + "/deep/file"));
    EXPECT_TRUE(ShredService::shredDict().at(b).empty());

    // Single files are listed first: position 1 is the first folder.
    ShredService::removeFileOrDirectory(1);
    // At first single is at 0, b at 1 and bc at 2, although bc was added before b. With b removed
    // two entries remain, so 7 is past the end and changes nothing.
    ShredService::removeFileOrDirectory(7);
    EXPECT_FALSE(ShredService::shredDict().contains(b));
    EXPECT_TRUE(ShredService::shredDict().contains(bc));
    EXPECT_EQ(ShredService::shredFile().size(), 1u);
}

TEST_F(ShredList, CleaningDeletesTheFoldersNotNamedAsFailed) {
    dir_.write("keep/x", "x");
    dir_.write("go/y", "y");
    ShredService::addFileOrDict(dir_ / "keep");
    ShredService::addFileOrDict(dir_ / "go");
    const std::vector<std::string> failed{dir_ / "keep"};
    // A folder named as failed stays on disk and in the list, so keep still has its size of 1
    // byte, while go leaves both.
    ShredService::cleanDirectory(&failed);
    EXPECT_TRUE(fs::exists(dir_ / "keep/x"));
    EXPECT_FALSE(fs::exists(dir_ / "go"));
    EXPECT_EQ(ShredService::shredDict().size(), 1u);
    EXPECT_EQ(ShredService::getSize(dir_ / "keep"), 1);
}

}  // namespace
