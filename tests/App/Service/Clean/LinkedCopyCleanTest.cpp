// A folder copy holding several names of one file, as a package cache's copy holds the links to its
// store, scanned and cleaned in this process through the engines as the screens start them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "App/Service/Clean/MultipleCleanService.h"
#include "Platform/Foundation/URL.h"
#include "tests/App/Service/Clean/CleanTestSupport.h"
#include "tests/App/Service/Finders/DuplicateScanSupport.h"
#include "tests/Support/HardLinks.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using sweepora::DuplicateService;
using sweepora::MultipleCleanService;

constexpr int64_t scanID = 7412;

class LinkedCopyClean : public testing::Test {
protected:
    void SetUp() override { DuplicateService::limitSize = 1; }
    void TearDown() override { DuplicateService::limitSize = 512; }
    testsupport::TempDir dir;
};

// Removing one name of the file moves its change time, yet the copy's other names are the file
// checked: the ticked copy goes whole and is said removed, and the original stays.
TEST_F(LinkedCopyClean, ATickedCopyHoldingSeveralNamesOfOneFileGoesWhole) {
    const std::string root = dir / "scan", original = root + "/top/original", copy = root + "/top/copy";
    for (const std::string& folder : {original, copy})
        ASSERT_TRUE(testsupport::makeLinked(folder, {{"a.bin", "b.bin", "inner/c.bin"}}, std::string(200000, 'c')));
    DuplicateService::setScanPath(root);
    auto categories = findertest::scanDuplicates(scanID, "pro")->result.categoryInfo;
    bool ticked = false;
    for (const auto& group : findertest::titled(categories, "All").details)
        for (const auto& member : group->children)
            if (member->url.path() == copy) member->state = 1, ticked = true;
    ASSERT_TRUE(ticked) << "the copy was found as a folder copy";

    auto receiver = std::make_shared<cleantest::Receiver>();
    MultipleCleanService::multipleSameFileCleanModel(scanID, std::move(categories), receiver);
    ASSERT_TRUE(receiver->waitForFinish());

    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(receiver->reasons().empty());
    EXPECT_EQ(std::ranges::count(receiver->paths, platform::URL::fileURLWithPath(copy).absoluteString()), 1);
    for (const char* name : {"a.bin", "b.bin", "inner/c.bin"}) EXPECT_TRUE(fs::exists(original + "/" + name)) << name;
}

}  // namespace
