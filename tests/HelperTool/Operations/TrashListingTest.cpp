#include "HelperTool/Operations/TrashListing.h"

#include "RecordingSink.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

namespace sweepora {
namespace {

using fakes::RecordingSink;

TEST(TrashListingTest, ListsEveryItemBelowEachFolderWithItsFirstInteger) {
    testsupport::TempDir dir;
    dir.write("trash/sub/one");
    dir.write("trash/sub/.two");
    dir.mkdir("empty");
    auto sink = std::make_shared<RecordingSink>();
    TrashListing::getUSBTrashInfo({{dir / "trash", {4, 9}}, {dir / "empty", {1}}, {dir / "missing", {2}}}, sink,
                                  0);

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->result);
    EXPECT_EQ(answer->folders,
              (Folders{{dir / "trash/sub", {4}}, {dir / "trash/sub/one", {4}}, {dir / "trash/sub/.two", {4}}}));
}

}  // namespace
}  // namespace sweepora
