#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/Service/FileManager/ItemDetailsFill.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "tests/App/UI/Support/UiFixture.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using sweepora::InfoDict;
using sweepora::ItemDetailsFill;

// The counting program stands for the whole slow read: each of its runs is a line in `calls`; it
// waits while `gate` exists.
class ItemDetailsFillTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ProgramPaths::replace(
            "wc", testsupport::writeScript(dir / "bin/wc", "echo \"$5\" >> '" + calls + "'\n"
                                                           "while [ -e '" + gate + "' ]; do sleep 0.02; done\n"
                                                           "echo \"1 2 3 $5\"\n"));
    }
    void TearDown() override { platform::ProgramPaths::restore("wc"); }

    int runs() const {
        std::ifstream log(calls);
        int count = 0;
        for (std::string line; std::getline(log, line);) ++count;
        return count;
    }
    // Shows `path` and waits for both parts; the parts as they came.
    std::vector<InfoDict> shown(const std::string& path) {
        std::vector<InfoDict> parts;
        fill.show(platform::URL::fileURLWithPath(path), [&](ItemDetailsFill::Part, const InfoDict& found) {
            parts.push_back(found);
        });
        platform::DispatchQueue::pumpMainUntil([&] { return parts.size() == 2; }, std::chrono::seconds(10));
        return parts;
    }

    testsupport::TempDir dir;
    const std::string calls = dir / "calls", gate = dir / "gate";
    ItemDetailsFill fill;
};

// Shown again (another appearance, a change of look), an item is not read again until it changes;
// a folder changes with anything below it.
TEST_F(ItemDetailsFillTest, AnItemIsReadOnceAndAgainOnlyWhenItChanged) {
    const auto file = dir.write("notes.txt", "one line\n");
    ASSERT_EQ(shown(file).size(), 2u);
    const auto again = shown(file);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].at("File Words"), "2");
    EXPECT_EQ(runs(), 1);
    std::ofstream(file, std::ios::app) << "two lines\n";
    shown(file);
    EXPECT_EQ(runs(), 2);

    const auto folder = dir.mkdir("folder");
    dir.write("folder/deep/a", "a");
    const auto first = shown(folder);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(shown(folder)[1], first[1]);
    dir.write("folder/deep/a", "changed");
    EXPECT_NE(shown(folder)[1].at("MD5"), first[1].at("MD5"));
}

// What was read is kept, but the size is worded when shown: shown again after a change of language,
// the item says its size in the new language without being read again.
TEST_F(ItemDetailsFillTest, AKeptItemWordsItsSizeInTheLanguageItIsShownIn) {
    using sweepora::SwitchLanguageService;
    const sweepora::test::UiFixture bundle;
    bundle.writeResource("de.lproj/English.strings", "\"bytes\" = \"Byte\";\n");
    const auto file = dir.write("five.txt", "12345");
    SwitchLanguageService::changeLanguage("en");
    ASSERT_EQ(shown(file).at(0).at("Size"), "5 bytes");
    SwitchLanguageService::changeLanguage("de");
    const auto again = shown(file);
    SwitchLanguageService::changeLanguage("en");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].at("Size"), "5 Byte");
    EXPECT_EQ(runs(), 1);
}

// The read runs off the main thread; once another item is shown, the first one's answers are dropped.
TEST_F(ItemDetailsFillTest, TheMainQueueTurnsDuringAReadAndALateAnswerIsDropped) {
    const auto slow = dir.write("slow.txt", "slow\n"), other = dir.write("other.txt", "other\n");
    std::ofstream(gate) << "";
    std::vector<std::string> seen;
    fill.show(platform::URL::fileURLWithPath(slow), [&](ItemDetailsFill::Part, const InfoDict& found) {
        seen.push_back(found.count("Path") ? found.at("Path") : "more of slow");
    });
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return runs() == 1; }, std::chrono::seconds(10)));
    bool turned = false;
    platform::DispatchQueue::main().async([&] { turned = true; });
    EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return turned; }, std::chrono::seconds(10)));
    fs::remove(gate);
    const auto parts = shown(other);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].at("Path"), other);
    platform::DispatchQueue::pumpMainUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(seen, std::vector<std::string>{slow}) << "the base came before the other item was shown, nothing after";
}

}  // namespace
