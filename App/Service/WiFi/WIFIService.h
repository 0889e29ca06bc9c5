#pragma once
#include <map>
#include <memory>
#include <string>

#include "App/Service/Scan/Service.h"
#include "App/Service/WiFi/WIFIInfos.h"
#include "Platform/Foundation/PlistValue.h"
#include "Platform/Network/Wireless.h"
#include "Shared/Messages/DeleteFilesProgressProtocol.h"

namespace sweepora {

// An engine step that can fail: success, or false with a fixed English message.
struct WiFiOutcome {
    bool success = true;
    std::string message;
};

// The decrypted cache: its dictionary (empty on failure), success and message.
struct WiFiCacheRead {
    platform::PlistValue::Dictionary dictionary;
    bool success = false;
    std::string message;
};

// The WiFi engine's operations: the per-user cache of network entries, the nearby and known
// network lists, network passwords and joining. All run on the caller's thread and block it for
// scans, joins and the cache's key derivation. Cache operations share one temporary file: callers
// must not overlap them (the engine also serialises them with a lock of its own).
//
// The cache keeps no password: items hold "SSID", "MacAddress" and "isShowPassword" only, a
// "Password" met in an older file is dropped on the next write, and the file is mode 0600.
class WIFIService : public Service {
public:
    static const std::string defaultPasswod;          // "------": password of an entry not known
    static const std::string defaultAsteriskPasword;  // "******": shown while a password is masked

    // The cache "<application support>/<bundle identifier>/wifiInfo.plist" and its temporary file.
    static std::string wifiInfoPath();
    static std::string wifiTempInfoPath();
    // The password of the cache's encryption: the user default "WiFiCachePassword", "580" by default.
    static std::string wifiPassword();

    // Cache (the file is sealed as a whole with wifiPassword()).
    static bool hadWIFIPlist();
    // Copies the bundle's seed "WIFI.plist" (clear) to the cache path, making the folder when missing.
    static WiFiOutcome createWIFIPlist();
    static WiFiCacheRead decrytWifiPlistInfo();
    static void removeTempPath();
    // Seals the clear property-list bytes and makes them the cache file (mode 0600).
    static WiFiOutcome encryptPlist(const std::string& dataPlist);
    // One entry (kind cached) per item of the "WIFI" array, in order.
    static WIFIInfos::Entries handleDictonary(const platform::PlistValue::Dictionary& info);
    // Stores the entry's show flag into every item of the same SSID and hardware address, and
    // rewrites the cache; the entry's password stays in memory.
    static void updatePlistDictonary(platform::PlistValue::Dictionary& oldDict, const WIFIInfos::wifiCateogry& category);
    // Appends an item for every SSID of `newHistoryRecord` (SSID -> hardware address) the cache
    // lacks, and rewrites the cache.
    static void addPlistDictonary(platform::PlistValue::Dictionary& oldDict,
                                  const std::map<std::string, std::string>& newHistoryRecord);
    // First use of a screen: the cache created from the seed and sealed when missing, then read.
    // The entries of its items (kind cached).
    static WIFIInfos::Entries loadCache();

    // Network lists.
    // Scans once and replaces the model's nearby list; cached entries of the same name are taken
    // over (kind nearby), others are new entries with defaultPasswod. Nothing without a model.
    static void getNearbyWIFI(WIFIInfos* wifiInfos);
    // Asks the helper for the known networks (operation getWIFIInfo, the WiFi feature's module
    // index: under the index other single requests share, a later one would take this answer);
    // the answer comes to `protocols` on the road's queue. KnownNetworksRequest matches answers to
    // requests.
    static void getHistoryWIFI(std::shared_ptr<DeleteFilesProgressProtocol> protocols);
    // Replaces the model's known list from `historyWIFI` (SSID -> hardware address), taking cached
    // entries over (kind known) and adding the new networks to the cache. Without a map, copies of
    // the cached entries. Nothing without a model.
    static void getHistoryWIFI(WIFIInfos* wifiInfos, const std::map<std::string, std::string>* historyWIFI);

    // The password the system keeps for the network, exactly (one trailing line break of the
    // source trimmed); empty when there is none or the system refuses it. Linux has no keychain
    // tool: the network manager's stored secrets stand in.
    static std::string getWIFIPassword(const std::string& ssid);
    // Joins the network with the password exactly as given; true only when a connection was
    // activated. The password comes without the line break a keychain tool ends it with, so
    // cutting its last character would cut the password itself; and a network no interface sees
    // is not joined, so it is not said to be.
    static bool joinWIFI(const std::string& ssid, const std::string& password);
    // The same, with the reason of a failure (fixed English text).
    static platform::JoinResult joinNetwork(const std::string& ssid, const std::string& password);
};

}  // namespace sweepora
