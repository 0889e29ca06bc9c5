/*
 * Checks that the extension scan fills each category of its module from the category's folder and
 * reports progress per category, and that removing an extension does nothing. The scan tests
 * install the module first, then run the main queue until the completion callback has set a flag,
 * and only then read the table or the progress.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/Earlier/ExtensionService.h"
#include "tests/App/Service/Earlier/EarlierTestSupport.h"
#include "tests/Support/TempDir.h"

namespace {

using namespace earliertest;
using sweepora::ExtensionService;
using sweepora::FolderUrl;
using testing::ElementsAre;
using testing::FloatNear;

TEST(EarlierExtensions, PercentCountsWholeCategoriesOfTheRealNumber) {
    testsupport::TempDir dir;
    dir.write("user/a.desktop", "1");
    dir.write("system/b.desktop", "22");
    std::vector<Category> categories;
    // The folder none is never created. Its category stays empty but still counts as one of three,
    // so the progress reaches 1.
    for (const char* folder : {"user", "system", "none"}) {
        Category each = category({});
        each.url = FolderUrl(platform::URL::fileURLWithPath(dir / folder).absoluteString());
        categories.push_back(each);
    }
    installModule(ExtensionService::moduleIndex, categories);
    std::vector<float> shown;
    bool done = false;
    ExtensionService::scan(
        {}, [&](float percent) { shown.push_back(percent); }, [&] { done = true; });
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return done; }, std::chrono::seconds(5)));
    // The values are running totals, not the separate shares that the junk scans report.
    EXPECT_THAT(shown, ElementsAre(FloatNear(1.0f / 3, 1e-6f), FloatNear(2.0f / 3, 1e-6f), FloatNear(1.0f, 1e-6f)));
    const auto& scanned = *sweepora::AppModuleService::appModules()[ExtensionService::moduleIndex].categories;
    ASSERT_EQ(scanned.size(), 3u);
    EXPECT_THAT(names(scanned[0].files), ElementsAre("a.desktop@0"));
    EXPECT_EQ(scanned[1].size, 2);
    EXPECT_TRUE(scanned[2].files.empty());
}

TEST(EarlierExtensions, NoCategoriesIsDoneWithoutAPercent) {
    // With no categories there is nothing to divide the progress by, so completion is the only
    // signal a caller gets.
    installModule(ExtensionService::moduleIndex, {});
    int shown = 0;
    bool done = false;
    ExtensionService::scan(
        {}, [&](float) { ++shown; }, [&] { done = true; });
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return done; }, std::chrono::seconds(5)));
    EXPECT_EQ(shown, 0);
}

TEST(EarlierExtensions, RemoveLeavesTheItemAndCallsNoReceiver) {
    testsupport::TempDir dir;
    const auto item = dir.write("x.plugin", "1");
    auto recorder = std::make_shared<CleanRecorder>();
    ExtensionService::remove(platform::URL::fileURLWithPath(item), recorder);
    // Gives a callback posted to the main queue the chance to run; without it, the check for no
    // finish could pass too early.
    drain();
    EXPECT_TRUE(std::filesystem::exists(item));
    EXPECT_EQ(recorder->finishes, 0);
}

}  // namespace
