// Copies rewritten in place after the duplicate scan, as one who knows what the identity holds would:
// the same length, the modification time set back. Scanned and cleaned through the engines, as the
// screens start them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "App/Service/Clean/MultipleCleanService.h"
#include "App/Service/Clean/RemovalFailure.h"
#include "tests/App/Service/Clean/CleanTestSupport.h"
#include "tests/App/Service/Finders/DuplicateScanSupport.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using sweepora::DuplicateService;
using sweepora::MultipleCleanService;
namespace RemovalFailures = sweepora::RemovalFailures;

constexpr int64_t scanID = 7311;
constexpr std::size_t length = 200000;

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class ChangedSinceTheScan : public testing::Test {
protected:
    void SetUp() override {
        DuplicateService::limitSize = 1;
        DuplicateService::setScanPath(dir.path());
    }
    void TearDown() override { DuplicateService::limitSize = 512; }
    testsupport::TempDir dir;
};

// A ticked copy changed since the scan stays, said; a copy left unticked that changed is no copy to
// keep, so a group whose unticked copies all changed keeps its ticked ones and says why, while one
// unchanged unticked copy is enough for the others to go.
TEST_F(ChangedSinceTheScan, AChangedCopyIsNeverRemovedNorCountedAsTheCopyThatStays) {
    struct Case {
        const char* name;
        std::vector<std::string> copies;
        std::vector<std::string> ticked;
        std::string rewritten;
        std::map<std::string, std::string> said;  // copy -> reason
    };
    const std::vector<Case> cases{
        {"a ticked copy rewritten", {"a", "b"}, {"b"}, "b", {{"b", RemovalFailures::changed}}},
        {"the copy left unticked rewritten: the last unchanged one stays", {"a", "b"}, {"b"}, "a",
         {{"b", RemovalFailures::noCopyLeft}}},
        {"the one copy left unticked rewritten: both ticked ones stay", {"a", "b", "c"}, {"b", "c"}, "a",
         {{"b", RemovalFailures::noCopyLeft}, {"c", RemovalFailures::noCopyLeft}}},
        {"one of two copies left unticked rewritten: the other is kept for the ticked one", {"a", "b", "c"}, {"b"}, "a",
         {}},
    };
    for (std::size_t round = 0; round < cases.size(); ++round) {
        const Case& test = cases[round];
        SCOPED_TRACE(test.name);
        const std::string root = dir / std::to_string(round);
        const auto pathOf = [&](const std::string& copy) { return root + "/" + copy + "/copy.bin"; };
        for (const auto& copy : test.copies) {
            fs::create_directories(root + "/" + copy);
            std::ofstream(pathOf(copy), std::ios::binary) << std::string(length, 'c');
        }
        DuplicateService::setScanPath(root);
        auto categories = findertest::scanDuplicates(scanID, "pro")->result.categoryInfo;
        const auto& groups = findertest::titled(categories, "All").details;
        ASSERT_EQ(groups.size(), 1u);
        ASSERT_EQ(groups[0]->children.size(), test.copies.size());
        for (const auto& member : groups[0]->children)
            for (const auto& copy : test.ticked)
                if (member->url.path() == pathOf(copy)) member->state = 1;

        ASSERT_TRUE(testsupport::rewriteInPlace(pathOf(test.rewritten), 1000, "edited since the scan"));
        const std::string edited = contents(pathOf(test.rewritten));
        auto receiver = std::make_shared<cleantest::Receiver>();
        MultipleCleanService::multipleSameFileCleanModel(scanID, std::move(categories), receiver);
        ASSERT_TRUE(receiver->waitForFinish());

        std::map<std::string, std::string> said;
        for (const auto& [path, reason] : receiver->reasons()) said[path.substr(root.size() + 1, 1)] = reason;
        EXPECT_EQ(said, test.said);
        for (const auto& copy : test.copies) {
            const bool ticked = std::find(test.ticked.begin(), test.ticked.end(), copy) != test.ticked.end();
            EXPECT_EQ(fs::exists(pathOf(copy)), !ticked || test.said.contains(copy)) << copy;
        }
        EXPECT_TRUE(contents(pathOf(test.rewritten)) == edited) << "the rewritten copy is as it was edited";
    }
}

}  // namespace
