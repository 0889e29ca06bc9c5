#include <gtest/gtest.h>

#include "App/Service/WiFi/KnownNetworksRequest.h"
#include "App/Service/WiFi/WIFIService.h"
#include "WiFiWorld.h"

namespace {

using sweepora::WiFiEntryKind;
using sweepora::WIFIInfos;
using sweepora::WIFIService;
using wifitest::network;

WIFIInfos::Entry cached(const std::string& ssid, const std::string& mac) {
    return std::make_shared<WIFIInfos::wifiCateogry>(ssid, "", true, mac, WiFiEntryKind::cached);
}

TEST(NetworkLists, NearbyTakesCachedEntriesOverAndNamesEachNetworkOnce) {
    wifitest::WiFiWorld world;
    world.wireless->interfaces = {wifitest::wirelessInterface("wlan0")};
    world.wireless->networks = std::vector{network("Home", "aa:00:00:00:00:09"), network("Cafe", "aa:00:00:00:00:02"),
                                           network("Cafe", "aa:00:00:00:00:03"),
                                           network(std::nullopt, "aa:00:00:00:00:04"), network("Hidden", std::nullopt)};
    WIFIInfos model;
    auto home = cached("Home", "aa:00:00:00:00:01");
    auto away = cached("Away", "aa:00:00:00:00:05");
    model.plistCategory = {home, away};

    WIFIService::getNearbyWIFI(&model);
    ASSERT_EQ(model.nearybyWIFICategory.size(), 2u);
    EXPECT_EQ(model.nearybyWIFICategory[0]->ssid, "Cafe");
    EXPECT_EQ(model.nearybyWIFICategory[0]->password, WIFIService::defaultPasswod);
    EXPECT_EQ(model.nearybyWIFICategory[0]->macAddress, "aa:00:00:00:00:03");
    EXPECT_EQ(model.nearybyWIFICategory[1], home) << "the cached entry itself";
    EXPECT_EQ(home->macAddress, "aa:00:00:00:00:01");
    EXPECT_EQ(away->kind, WiFiEntryKind::nearby);
    EXPECT_FALSE(WIFIService::hadWIFIPlist()) << "nearby networks stay out of the cache";

    WIFIService::getNearbyWIFI(nullptr);
    EXPECT_EQ(world.wireless->scans, 1);
}

TEST(NetworkLists, KnownListFromTheAnswerAddsNewNetworksToTheCache) {
    wifitest::WiFiWorld world;
    WIFIService::loadCache();
    WIFIInfos model;
    auto home = cached("Home", "aa:00:00:00:00:01");
    model.plistCategory = {home};
    model.nearybyWIFICategory = {home};
    const std::map<std::string, std::string> answer{{"Home", "aa:00:00:00:00:01"}, {"Office", "aa:00:00:00:00:07"}};

    WIFIService::getHistoryWIFI(&model, &answer);
    ASSERT_EQ(model.historyWIFICategory.size(), 2u);
    EXPECT_EQ(model.historyWIFICategory[0], home);
    EXPECT_EQ(model.nearybyWIFICategory[0]->kind, WiFiEntryKind::known);
    EXPECT_EQ(model.historyWIFICategory[1]->ssid, "Office");
    EXPECT_EQ(model.historyWIFICategory[1]->password, "");
    const auto entries = WIFIService::handleDictonary(WIFIService::decrytWifiPlistInfo().dictionary);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1]->ssid, "Office");

    WIFIService::getHistoryWIFI(&model, nullptr);
    ASSERT_EQ(model.historyWIFICategory.size(), 1u);
    EXPECT_NE(model.historyWIFICategory[0], home) << "copies without an answer";
    EXPECT_EQ(model.historyWIFICategory[0]->ssid, "Home");
}

TEST(NetworkLists, PasswordComesExactlyOneLineBreakTrimmed) {
    wifitest::WiFiWorld world;
    world.wireless->passwords = {{"Home", " pass word \n"}, {"Two", "ab"}, {"Lines", "x\n\n"}};
    EXPECT_EQ(WIFIService::getWIFIPassword("Home"), " pass word ");
    EXPECT_EQ(WIFIService::getWIFIPassword("Two"), "ab");
    EXPECT_EQ(WIFIService::getWIFIPassword("Lines"), "x\n");
    EXPECT_EQ(WIFIService::getWIFIPassword("None"), "");
}

// The password reaches the system exactly as typed, and only an activated connection is a success.
TEST(NetworkLists, JoinPassesThePasswordExactlyAndSucceedsOnlyWhenActivated) {
    wifitest::WiFiWorld world;
    EXPECT_FALSE(WIFIService::joinWIFI("Home", "secret")) << "no wireless device";

    world.wireless->interfaces = {wifitest::wirelessInterface("wlan0")};
    world.wireless->networks = std::vector{network("Home", "aa:00:00:00:00:01")};
    EXPECT_FALSE(WIFIService::joinWIFI("Elsewhere", "secret")) << "a network no interface sees";
    EXPECT_TRUE(world.wireless->joins.empty());

    for (const std::string password : {"ab", "abc", "abcd", "pässwörd\n"}) {
        world.wireless->joins.clear();
        EXPECT_TRUE(WIFIService::joinWIFI("Home", password));
        ASSERT_EQ(world.wireless->joins.size(), 1u);
        EXPECT_EQ(world.wireless->joins[0].password, password);
        EXPECT_EQ(world.wireless->joins[0].bssid, "aa:00:00:00:00:01");
    }

    world.wireless->joinAnswer = {false, "The password was refused."};
    const auto refused = WIFIService::joinNetwork("Home", "wrong");
    EXPECT_FALSE(refused.activated);
    EXPECT_EQ(refused.message, "The password was refused.");
}

TEST(KnownNetworks, AnswerReducedToOneHardwareAddressPerName) {
    const sweepora::Folders answer{
        {"Home", {0}}, {"aa:00:00:00:00:02", {0}}, {"aa:00:00:00:00:01", {0}}, {"Office", {1}},
        {"", {2}},     {"aa:00:00:00:00:09", {2}}};
    const std::map<std::string, std::string> expected{{"Home", "aa:00:00:00:00:01"}, {"Office", ""}};
    EXPECT_EQ(sweepora::KnownNetworksRequest::historyFromAnswer(answer), expected);
}

// A late answer to an earlier load must not replace the list of the latest one.
TEST(KnownNetworks, AnswersAreMatchedToTheirRequest) {
    std::vector<std::shared_ptr<sweepora::DeleteFilesProgressProtocol>> receivers;
    auto request = sweepora::KnownNetworksRequest::make([&](auto receiver) { receivers.push_back(receiver); });
    std::vector<std::string> heard;
    auto record = [&](const std::string& tag) {
        return [&heard, tag](std::optional<std::map<std::string, std::string>> history, const std::string& failure) {
            heard.push_back(tag + ":" + (history ? std::to_string(history->size()) : failure));
        };
    };
    request->load(record("first"));
    request->load(record("second"));
    ASSERT_EQ(receivers.size(), 2u);
    receivers[1]->finished(true, {{"Home", {0}}}, -1);
    receivers[0]->finished(true, {{"Old", {0}}, {"Older", {1}}}, -1);
    receivers[1]->finished(true, {}, -1);  // a second answer to one request
    EXPECT_EQ(heard, std::vector<std::string>{"second:1"});

    request->load(record("third"));
    receivers[2]->installFail("error", -1);
    EXPECT_EQ(heard.back(), "third:error");
}

}  // namespace
