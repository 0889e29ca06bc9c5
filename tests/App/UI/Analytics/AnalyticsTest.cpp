/*
 * Checks what the analytics code writes to its local events file and how it titles buttons.
 * Logging hands the line to a background queue, so a test that expects one polls the file while
 * pumping the main queue, then parses it as one JSON object per line. The title tests need no
 * file: they compare names built from literal titles or from positions in the shared module list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "App/UI/Analytics/AnalyticsClient.h"
#include "App/UI/Analytics/AnalyticsController.h"
#include "App/UI/Analytics/AnalyticsEvent.h"
#include "App/Model/Earlier/EarlierModules.h"
#include "Platform/Diagnostics/MachineModel.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/UserDefaults.h"
#include "tests/App/UI/Support/UiFixture.h"

namespace sweepora {
namespace {

// Reads the file anew on each call. While the file does not exist yet, getline fails at once and
// the result is empty, so polling can start before the first write.
std::vector<nlohmann::json> eventLines() {
    std::vector<nlohmann::json> lines;
    std::ifstream file(AnalyticsClient::eventsPath());
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Waits (bounded) for the background queue to append `count` lines.
bool waitForLines(std::size_t count) {
    return platform::DispatchQueue::pumpMainUntil([&] { return eventLines().size() >= count; },
                                                  std::chrono::seconds(5));
}

class AnalyticsTest : public ::testing::Test {
protected:
    // The fixture member is constructed before SetUp runs, so the key is removed with the
    // fixture's environment already in place, and every test here starts with logging not turned
    // off.
    void SetUp() override { platform::UserDefaults::standard()->removeObject(AnalyticsClient::disabledKey); }
    test::UiFixture fixture;
};

TEST_F(AnalyticsTest, EventCarriesExactlyTheFourAttributesAndStaysLocal) {
    AnalyticsController::logEvent(AnalyticsEvent::menuButton, "System Junk");
    ASSERT_TRUE(waitForLines(1));
    const auto line = eventLines().front();
    EXPECT_EQ(line["event"], "MenuButtonEvent");
    EXPECT_EQ(line["attributes"], (nlohmann::json{{"model", platform::machineModel()},
                                                  {"version", "2.4.1"},
                                                  {"email", "None"},
                                                  {"title", "System Junk"}}));
    // Just the event and its attributes: an extra top-level field would pass the checks above but
    // fail here.
    EXPECT_EQ(line.size(), 2u);
    // rfind with position 0 can match only at the start, so this tests that the path begins with
    // the fixture's root.
    EXPECT_EQ(AnalyticsClient::eventsPath().rfind(fixture.root(), 0), 0u);
}

TEST_F(AnalyticsTest, TurnedOffWritesNothing) {
    platform::UserDefaults::standard()->set(AnalyticsClient::disabledKey, true);
    AnalyticsClient::shared().logCustomEvent("LanguageEvent", {{"title", "x"}});
    EXPECT_FALSE(platform::FileManager::fileExists(AnalyticsClient::eventsPath()));
}

TEST(AnalyticsVersionTest, MissingShortVersionIsNamedAsSuch) {
    test::UiFixture fixture(platform::PlistValue::Dictionary{});
    EXPECT_EQ(AnalyticsController::version(), "Get no version information");
    // The key is present but holds a number, which must give the same wording as no key at all.
    test::UiFixture wrongType(platform::PlistValue::Dictionary{{"CFBundleShortVersionString", 3}});
    EXPECT_EQ(AnalyticsController::version(), "Get no version information");
}

TEST(AnalyticsEventTest, TitlesNameTheirButtons) {
    test::UiFixture fixture;
    fixture.useShippedResources();
    EXPECT_EQ(AnalyticsEvent::getMenuButtonName("Clean"), "Clean Menu Button");
    EXPECT_EQ(AnalyticsEvent::getReScanButtonName("Trash"), "Trash Rescan Button");
    EXPECT_EQ(AnalyticsEvent::getLanguageButtonName("Deutsch"), "Deutsch Language Button");
    // Search and review titles take a module's position: 1 gives Clean, 0 gives Status.
    EXPECT_EQ(AnalyticsEvent::getSearchButtonName(1), "Clean search Button");
    EXPECT_EQ(AnalyticsEvent::getReviewButtonName(0), "Status Review Button");
    const auto& categories = AppModuleService::appModules().at(2).categories;
    ASSERT_TRUE(categories && categories->size() > 1);
    EXPECT_EQ(AnalyticsEvent::getCategoryScanButtonName(2, 1), categories->at(1).title + " Category Button");
    // The list is handed out by reference, so this empties the shared module itself. With no
    // categories left, index 3 must fall back to "None" instead of being looked up.
    AppModuleService::appModules().at(0).categories.reset();
    EXPECT_EQ(AnalyticsEvent::getCategoryScanButtonName(0, 3), "None Category Button");
}

}  // namespace
}  // namespace sweepora
