#include <gtest/gtest.h>

#include <chrono>

#include "App/Screens/WiFi/Flow/KnownNetworkList.h"
#include "App/Service/WiFi/WIFIService.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/PropertyList.h"
#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/App/Service/WiFi/WiFiWorld.h"

namespace sweepora {
namespace {

using Mode = KnownNetworkList::Mode;
using History = std::map<std::string, std::string>;

bool pumpUntil(const std::function<bool()>& done) {
    return platform::DispatchQueue::pumpMainUntil(done, std::chrono::seconds(10));
}

// The decrypted cache as text: whatever it holds can be searched.
std::string cacheText() {
    return platform::PropertyList::toBytes(platform::PlistValue(WIFIService::decrytWifiPlistInfo().dictionary));
}

// A known-network list whose requests wait until the test answers them.
class KnownNetworkListTest : public ::testing::Test {
protected:
    std::shared_ptr<KnownNetworkList> list = KnownNetworkList::make(
        [this](KnownNetworksRequest::Answered answered) { pending.push_back(std::move(answered)); });

    // Loads the known networks and answers the request with `history`.
    void loadKnown(const History& history) {
        bool done = false;
        list->load(Mode::known, [&](const std::string&) { done = true; });
        ASSERT_TRUE(pumpUntil([&] { return !pending.empty(); }));
        pending.back()(history, "");
        pending.clear();
        ASSERT_TRUE(pumpUntil([&] { return done; }));
    }
    std::vector<std::string> names(Mode mode) const {
        std::vector<std::string> shown;
        for (const auto& entry : list->rows(mode)) shown.push_back(entry->ssid);
        return shown;
    }

    wifitest::WiFiWorld world;
    std::vector<KnownNetworksRequest::Answered> pending;
};

TEST_F(KnownNetworkListTest, ListsTheLatestAnswerAndSaysWhenTheHelperFailed) {
    std::vector<std::string> outcomes;
    const auto record = [&](const std::string& failure) { outcomes.push_back(failure); };
    list->load(Mode::known, record);
    ASSERT_TRUE(pumpUntil([&] { return pending.size() == 1; }));
    list->load(Mode::known, record);  // shown again before the first answer came
    ASSERT_TRUE(pumpUntil([&] { return pending.size() == 2; }));
    pending[0](History{{"Stale", "aa:aa:aa:aa:aa:aa"}}, "");
    pending[1](History{{"Home", "aa:bb:cc:dd:ee:01"}, {"Cafe", "aa:bb:cc:dd:ee:02"}}, "");
    ASSERT_TRUE(pumpUntil([&] { return outcomes.size() == 1; }));
    EXPECT_EQ(outcomes, std::vector<std::string>{""});
    EXPECT_EQ(names(Mode::known), (std::vector<std::string>{"Cafe", "Home"}));

    // A request that never reached the helper says the install's own reason, as every road does.
    for (const auto& [error, why] : std::vector<std::pair<std::string, std::string>>{
             {"1022", noAuthorizationAgentText}, {"error", "The helper could not be reached."}}) {
        pending.clear();
        outcomes.clear();
        list->load(Mode::known, record);
        ASSERT_TRUE(pumpUntil([&] { return pending.size() == 1; }));
        pending[0](std::nullopt, error);
        ASSERT_TRUE(pumpUntil([&] { return outcomes.size() == 1; }));
        EXPECT_EQ(outcomes[0], why);
        EXPECT_EQ(names(Mode::known), (std::vector<std::string>{"Cafe", "Home"}));  // what it had stays
    }
}

// Without NetworkManager both lists come back empty, and say why; a list with entries says nothing.
TEST_F(KnownNetworkListTest, EmptyListsSayWhenNetworkManagerIsNotRunning) {
    world.wireless->wirelessState = platform::WirelessState::noNetworkManager;
    const std::string why = "NetworkManager is not running: no wireless readings";
    std::optional<std::string> nearby;
    list->load(Mode::nearby, [&](const std::string& failure) { nearby = failure; });
    ASSERT_TRUE(pumpUntil([&] { return nearby.has_value(); }));
    EXPECT_EQ(*nearby, why);
    for (const auto& [history, said] : std::vector<std::pair<History, std::string>>{{{}, why}, {{{"Home", "aa:bb:cc:dd:ee:01"}}, ""}}) {
        std::optional<std::string> known;
        list->load(Mode::known, [&](const std::string& failure) { known = failure; });
        ASSERT_TRUE(pumpUntil([&] { return !pending.empty(); }));
        pending.back()(history, "");
        pending.clear();
        ASSERT_TRUE(pumpUntil([&] { return known.has_value(); }));
        EXPECT_EQ(*known, said);
    }
}

TEST_F(KnownNetworkListTest, ShowsAPasswordOnlyWhenTheSystemGivesItAndKeepsItOutOfTheCache) {
    loadKnown({{"Home", "aa:bb:cc:dd:ee:01"}});
    std::optional<bool> shown;
    const auto record = [&](bool answer) { shown = answer; };

    list->showPassword(Mode::known, 0, true, record);
    ASSERT_TRUE(pumpUntil([&] { return shown.has_value(); }));
    EXPECT_FALSE(*shown);
    EXPECT_FALSE(list->entry(Mode::known, 0)->isShowPassword);

    world.wireless->passwords["Home"] = "hunter 22";
    shown.reset();
    list->showPassword(Mode::known, 0, true, record);
    ASSERT_TRUE(pumpUntil([&] { return shown.has_value(); }));
    EXPECT_TRUE(*shown);
    EXPECT_EQ(list->entry(Mode::known, 0)->password, "hunter 22");
    EXPECT_TRUE(list->entry(Mode::known, 0)->isShowPassword);

    // Known now: masking it again asks the system nothing.
    world.wireless->passwords.clear();
    shown.reset();
    list->showPassword(Mode::known, 0, false, record);
    ASSERT_TRUE(pumpUntil([&] { return shown.has_value(); }));
    EXPECT_TRUE(*shown);
    EXPECT_FALSE(list->entry(Mode::known, 0)->isShowPassword);
    EXPECT_NE(cacheText().find("Home"), std::string::npos);
    EXPECT_EQ(cacheText().find("hunter 22"), std::string::npos);

    // Rows that are not there, and the nearby list, change nothing and call nothing.
    list->showPassword(Mode::known, 5, true, [](bool) { FAIL(); });
    list->showPassword(Mode::nearby, 0, true, [](bool) { FAIL(); });
}

TEST_F(KnownNetworkListTest, JoinsWithThePasswordAsTypedAndFilesItNowhere) {
    world.wireless->interfaces = {wifitest::wirelessInterface("wlan0")};
    world.wireless->networks = std::vector{wifitest::network("Cafe", "aa:bb:cc:dd:ee:02")};
    const std::string typed = " p@ss:word \n";
    std::optional<std::string> failure;
    KnownNetworkList::join("Cafe", typed, "aa:bb:cc:dd:ee:02", [&](const std::string& said) { failure = said; });
    ASSERT_TRUE(pumpUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(*failure, "");
    ASSERT_EQ(world.wireless->joins.size(), 1u);
    EXPECT_EQ(world.wireless->joins[0].password, typed);
    const std::string cache = cacheText();
    EXPECT_NE(cache.find("Cafe"), std::string::npos);
    EXPECT_NE(cache.find("aa:bb:cc:dd:ee:02"), std::string::npos);
    EXPECT_EQ(cache.find("p@ss"), std::string::npos);

    // A join the system did not activate is a failure and records nothing.
    world.wireless->joinAnswer = {false, "Wrong password"};
    failure.reset();
    KnownNetworkList::join("Attic", "secret", "aa:bb:cc:dd:ee:03", [&](const std::string& said) { failure = said; });
    ASSERT_TRUE(pumpUntil([&] { return failure.has_value(); }));
    EXPECT_FALSE(failure->empty());
    EXPECT_EQ(cacheText().find("Attic"), std::string::npos);
}

TEST_F(KnownNetworkListTest, ListsTheNearbyNetworksOfAScan) {
    world.wireless->interfaces = {wifitest::wirelessInterface("wlan0")};
    world.wireless->networks = std::vector{wifitest::network("Cafe", "aa:bb:cc:dd:ee:02")};
    bool done = false;
    list->load(Mode::nearby, [&](const std::string&) { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(names(Mode::nearby), std::vector<std::string>{"Cafe"});
    EXPECT_TRUE(pending.empty());  // no helper asked
}

}  // namespace
}  // namespace sweepora
