#include <sys/stat.h>

#include <gtest/gtest.h>

#include "App/Service/WiFi/WIFIService.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/UserDefaults.h"
#include "WiFiWorld.h"

namespace {

using platform::FileManager;
using platform::PlistValue;
using sweepora::WIFIInfos;
using sweepora::WIFIService;

PlistValue::Dictionary item(const std::string& ssid, const std::string& mac, std::optional<bool> shown = {}) {
    PlistValue::Dictionary entry{{"SSID", ssid}, {"MacAddress", mac}};
    if (shown) entry["isShowPassword"] = *shown;
    return entry;
}

// Makes the cache hold `items` under "WIFI".
void writeCache(PlistValue::Array items) {
    PlistValue::Dictionary root{{"WIFI", std::move(items)}, {"Other", "kept"}};
    if (!WIFIService::hadWIFIPlist()) {
        ASSERT_TRUE(WIFIService::createWIFIPlist().success);
    }
    ASSERT_TRUE(WIFIService::encryptPlist(platform::PropertyList::toBytes(PlistValue(root))).success);
}

const PlistValue::Array& itemsOf(const sweepora::WiFiCacheRead& read) {
    static const PlistValue::Array none;
    const auto found = read.dictionary.find("WIFI");
    return found == read.dictionary.end() || !found->second.asArray() ? none : *found->second.asArray();
}

unsigned modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(WiFiCache, NewUserGetsTheSeedSealedPrivatelyAndReadsItBack) {
    wifitest::WiFiWorld world;
    EXPECT_FALSE(WIFIService::hadWIFIPlist());
    EXPECT_TRUE(WIFIService::loadCache().empty());
    ASSERT_TRUE(WIFIService::hadWIFIPlist());

    const auto bytes = FileManager::contentsOfFile(WIFIService::wifiInfoPath());
    ASSERT_TRUE(bytes);
    EXPECT_FALSE(platform::PropertyList::fromBytes(*bytes)) << "the cache is sealed, not clear";
    EXPECT_EQ(modeOf(WIFIService::wifiInfoPath()), 0600u);
    EXPECT_FALSE(FileManager::fileExists(WIFIService::wifiTempInfoPath()));

    const auto read = WIFIService::decrytWifiPlistInfo();
    EXPECT_TRUE(read.success);
    EXPECT_TRUE(read.dictionary.contains("WIFI"));

    const auto again = WIFIService::createWIFIPlist();
    EXPECT_FALSE(again.success);
    EXPECT_EQ(again.message, "Create WIFI plist Fail");
    EXPECT_EQ(FileManager::contentsOfFile(WIFIService::wifiInfoPath()), bytes);
}

TEST(WiFiCache, MissingSeedOrCacheSayWhy) {
    wifitest::WiFiWorld world;
    EXPECT_EQ(WIFIService::decrytWifiPlistInfo().message, "get Data error");
    std::filesystem::remove(world.path() + "/Test.app/Contents/Resources/WIFI.plist");
    EXPECT_EQ(WIFIService::createWIFIPlist().message, "App no WIFI plist file");
}

TEST(WiFiCache, ItemsReadWithDefaults) {
    wifitest::WiFiWorld world;
    writeCache({item("Home", "aa:bb:cc:dd:ee:01", true), PlistValue::Dictionary{{"SSID", 42}}, PlistValue("not an item")});
    const auto entries = WIFIService::handleDictonary(WIFIService::decrytWifiPlistInfo().dictionary);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->ssid, "Home");
    EXPECT_TRUE(entries[0]->isShowPassword);
    EXPECT_EQ(entries[0]->kind, sweepora::WiFiEntryKind::cached);
    EXPECT_EQ(entries[1]->ssid, "");
    EXPECT_FALSE(entries[1]->isShowPassword);
}

// The cache must never hold a network password, whatever the entry carries or an older file held.
TEST(WiFiCache, KeepsNoPassword) {
    wifitest::WiFiWorld world;
    PlistValue::Dictionary old = item("Home", "aa:bb:cc:dd:ee:01");
    old["Password"] = "old secret";
    writeCache({old});
    auto read = WIFIService::decrytWifiPlistInfo();
    EXPECT_EQ(WIFIService::handleDictonary(read.dictionary).front()->password, "");

    auto clearCache = [] {
        return platform::PropertyList::toBytes(PlistValue(WIFIService::decrytWifiPlistInfo().dictionary));
    };
    WIFIInfos::wifiCateogry entry("Home", "hunter2 secret", true, "aa:bb:cc:dd:ee:01", sweepora::WiFiEntryKind::known);
    WIFIService::updatePlistDictonary(read.dictionary, entry);
    const std::string updated = clearCache();
    EXPECT_EQ(updated.find("hunter2"), std::string::npos) << updated;
    EXPECT_EQ(updated.find("old secret"), std::string::npos) << updated;

    read = WIFIService::decrytWifiPlistInfo();
    WIFIService::addPlistDictonary(read.dictionary, {{"Cafe", "aa:bb:cc:dd:ee:02"}});
    const std::string added = clearCache();
    EXPECT_EQ(added.find("<key>Password</key>"), std::string::npos) << added;
    EXPECT_EQ(modeOf(WIFIService::wifiInfoPath()), 0600u);
}

TEST(WiFiCache, UpdateMatchesNameAndHardwareAddressInEveryItem) {
    wifitest::WiFiWorld world;
    writeCache(
        {item("Home", "aa:bb:cc:dd:ee:01"), item("Home", "aa:bb:cc:dd:ee:02"), item("Home", "aa:bb:cc:dd:ee:01")});
    auto read = WIFIService::decrytWifiPlistInfo();
    WIFIService::updatePlistDictonary(
        read.dictionary, WIFIInfos::wifiCateogry("Home", "", true, "aa:bb:cc:dd:ee:01", sweepora::WiFiEntryKind::known));
    const auto entries = WIFIService::handleDictonary(WIFIService::decrytWifiPlistInfo().dictionary);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0]->isShowPassword);
    EXPECT_FALSE(entries[1]->isShowPassword);
    EXPECT_TRUE(entries[2]->isShowPassword);
    EXPECT_EQ(WIFIService::decrytWifiPlistInfo().dictionary.at("Other"), PlistValue("kept"));
}

TEST(WiFiCache, AddAppendsOnlyNewNames) {
    wifitest::WiFiWorld world;
    writeCache({item("Home", "aa:bb:cc:dd:ee:01")});
    auto read = WIFIService::decrytWifiPlistInfo();
    WIFIService::addPlistDictonary(read.dictionary, {{"Home", "aa:bb:cc:dd:ee:09"}, {"Cafe", "aa:bb:cc:dd:ee:02"}});
    const auto after = WIFIService::decrytWifiPlistInfo();
    ASSERT_EQ(itemsOf(after).size(), 2u);
    EXPECT_EQ(itemsOf(after)[1], PlistValue(item("Cafe", "aa:bb:cc:dd:ee:02", false)));
    EXPECT_FALSE(FileManager::fileExists(WIFIService::wifiTempInfoPath()));
}

TEST(WiFiCache, CacheOfAnotherPasswordReadsEmptyAndStaysUntouched) {
    wifitest::WiFiWorld world;
    writeCache({item("Home", "aa:bb:cc:dd:ee:01")});
    const auto before = FileManager::contentsOfFile(WIFIService::wifiInfoPath());
    platform::UserDefaults("com.example.WiFiTest").set("WiFiCachePassword", "123");

    auto read = WIFIService::decrytWifiPlistInfo();
    EXPECT_TRUE(read.success);
    EXPECT_TRUE(read.dictionary.empty());
    WIFIService::addPlistDictonary(read.dictionary, {{"Cafe", "aa:bb:cc:dd:ee:02"}});
    EXPECT_EQ(FileManager::contentsOfFile(WIFIService::wifiInfoPath()), before);
}

}  // namespace
