#include <mutex>
#include <set>

#include "App/Model/AppModuleService.h"
#include "App/Service/WiFi/WIFIService.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/System/SealedFiles.h"
#include "Platform/System/Sealing.h"

namespace sweepora {

using platform::FileManager;
using platform::PlistValue;
using platform::SealedFiles;

namespace {

constexpr const char* listKey = "WIFI";
constexpr const char* passwordSetting = "WiFiCachePassword";
constexpr const char* defaultCachePassword = "580";

// The cache holds nothing secret, so its key needs no costly derivation.
constexpr platform::KeyCost cacheKeyCost{1, std::uint64_t{8} << 20};

// One operation on the cache at a time: they share the temporary file.
std::recursive_mutex& cacheMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

std::string cacheFolder() {
    return platform::Locations::applicationSupport() + "/" + AppModuleService::bundleIdentifier();
}

std::unique_ptr<platform::SealKey> cacheKey(const platform::Salt& salt, const platform::KeyCost& cost) {
    platform::Sealing::acceptCost(cacheKeyCost);
    return platform::SealKey::derive(platform::SecretText(WIFIService::wifiPassword()), salt, cost);
}

std::optional<std::string> sealed(const std::string& clear) {
    const auto key = cacheKey(platform::Sealing::newSalt(), cacheKeyCost);
    if (!key) return std::nullopt;
    platform::SealMetadata metadata;
    metadata.kind = platform::SealKind::list;
    metadata.originalPath = WIFIService::wifiInfoPath();
    return platform::Sealing::sealBytes(clear, *key, metadata);
}

// The clear bytes; nothing for a wrong password, damage or a file that was never sealed.
std::optional<std::string> opened(const std::string& bytes) {
    const auto header = platform::Sealing::readHeader(bytes);
    if (!header || header->cost != cacheKeyCost) return std::nullopt;
    const auto key = cacheKey(header->salt, header->cost);
    return key ? platform::Sealing::openBytes(bytes, *key, platform::SealKind::list) : std::nullopt;
}

std::string textOf(const PlistValue::Dictionary& item, const char* key) {
    const auto found = item.find(key);
    return found == item.end() ? std::string() : found->second.asString().value_or("");
}

// Serialises the dictionary and makes it the cache; nothing is written when it cannot be serialised.
void writeBack(const PlistValue::Dictionary& dictionary) {
    WIFIService::removeTempPath();
    const std::string bytes = platform::PropertyList::toBytes(PlistValue(dictionary), platform::PlistFormat::XML);
    if (bytes.empty()) return;
    if (WIFIService::encryptPlist(bytes).success) WIFIService::removeTempPath();
}

}  // namespace

const std::string WIFIService::defaultPasswod = "------";
const std::string WIFIService::defaultAsteriskPasword = "******";

std::string WIFIService::wifiInfoPath() { return cacheFolder() + "/wifiInfo.plist"; }
std::string WIFIService::wifiTempInfoPath() { return cacheFolder() + "/wifiInfoTemp.plist"; }

std::string WIFIService::wifiPassword() {
    const auto stored = platform::UserDefaults(AppModuleService::bundleIdentifier()).stringForKey(passwordSetting);
    return stored && !stored->empty() ? *stored : std::string(defaultCachePassword);
}

bool WIFIService::hadWIFIPlist() { return FileManager::fileExists(wifiInfoPath()); }

WiFiOutcome WIFIService::createWIFIPlist() {
    std::lock_guard lock(cacheMutex());
    const auto seedPath = platform::Bundle::mainBundle()->pathForResource("WIFI", "plist");
    const auto seed = seedPath ? FileManager::contentsOfFile(*seedPath) : std::nullopt;
    const auto parsed = seed ? platform::PropertyList::fromBytes(*seed) : std::nullopt;
    if (!parsed || !parsed->asDictionary()) return {false, "App no WIFI plist file"};

    // The cache's own folder: Linux homes are not "/Users/<login name>", and the support folder
    // itself may not exist yet on a new account.
    const std::string support = platform::Locations::applicationSupport();
    if (!FileManager::fileExists(cacheFolder())) {
        if (!FileManager::isDirectory(support) && FileManager::createDirectory(support, true, 0700))
            return {false, "Create Application Support Dictonary Fail"};
        if (FileManager::createDirectory(cacheFolder(), false, 0700))
            return {false, "Create Application Support Dictonary Fail"};
    }
    if (SealedFiles::writeNew(wifiInfoPath(), *seed)) return {false, "Create WIFI plist Fail"};
    return {};
}

WiFiCacheRead WIFIService::decrytWifiPlistInfo() {
    std::lock_guard lock(cacheMutex());
    const auto bytes = FileManager::contentsOfFile(wifiInfoPath());
    if (!bytes) return {{}, false, "get Data error"};
    std::optional<std::string> clear = opened(*bytes);
    if (FileManager::fileExists(wifiTempInfoPath()) && SealedFiles::removeFile(wifiTempInfoPath()))
        return {{}, false, "Create Application Support Dictonary Fail"};
    WiFiCacheRead read{{}, true, ""};
    if (clear) {
        if (auto parsed = platform::PropertyList::fromBytes(*clear); parsed && parsed->asDictionary())
            read.dictionary = std::move(*parsed->asDictionary());
        platform::Sealing::wipe(*clear);
    }
    return read;
}

void WIFIService::removeTempPath() {
    std::lock_guard lock(cacheMutex());
    if (FileManager::fileExists(wifiTempInfoPath())) (void)SealedFiles::removeFile(wifiTempInfoPath());
}

WiFiOutcome WIFIService::encryptPlist(const std::string& dataPlist) {
    std::lock_guard lock(cacheMutex());
    const std::optional<std::string> bytes = sealed(dataPlist);
    if (FileManager::fileExists(wifiTempInfoPath()) && SealedFiles::removeFile(wifiTempInfoPath()))
        return {false, "Create Application Support Dictonary Fail"};
    if (!bytes || SealedFiles::writeNew(wifiTempInfoPath(), *bytes)) return {false, "Create Encrypt File fail"};
    if (SealedFiles::renameReplacing(wifiTempInfoPath(), wifiInfoPath())) return {false, "replace encrypt file fail"};
    (void)SealedFiles::syncFolder(cacheFolder());
    removeTempPath();
    return {};
}

WIFIInfos::Entries WIFIService::handleDictonary(const PlistValue::Dictionary& info) {
    WIFIInfos::Entries entries;
    const auto list = info.find(listKey);
    const PlistValue::Array* items = list == info.end() ? nullptr : list->second.asArray();
    if (!items) return entries;
    for (const PlistValue& value : *items) {
        const PlistValue::Dictionary* item = value.asDictionary();
        if (!item) continue;
        const auto shown = item->find("isShowPassword");
        const bool isShowPassword = shown != item->end() && shown->second.asBool().value_or(false);
        // A password a file of an older kind may hold is not taken: the cache is no place for secrets.
        entries.push_back(std::make_shared<WIFIInfos::wifiCateogry>(
            textOf(*item, "SSID"), "", isShowPassword, textOf(*item, "MacAddress"), WiFiEntryKind::cached));
    }
    return entries;
}

void WIFIService::updatePlistDictonary(PlistValue::Dictionary& oldDict, const WIFIInfos::wifiCateogry& category) {
    std::lock_guard lock(cacheMutex());
    const auto list = oldDict.find(listKey);
    PlistValue::Array* items = list == oldDict.end() ? nullptr : list->second.asArray();
    if (!items) return;
    for (PlistValue& value : *items) {
        PlistValue::Dictionary* item = value.asDictionary();
        if (!item) continue;
        item->erase("Password");
        if (textOf(*item, "SSID") == category.ssid && textOf(*item, "MacAddress") == category.macAddress)
            (*item)["isShowPassword"] = category.isShowPassword;
    }
    writeBack(oldDict);
}

void WIFIService::addPlistDictonary(PlistValue::Dictionary& oldDict,
                                    const std::map<std::string, std::string>& newHistoryRecord) {
    std::lock_guard lock(cacheMutex());
    const auto list = oldDict.find(listKey);
    PlistValue::Array* items = list == oldDict.end() ? nullptr : list->second.asArray();
    if (!items) return;
    std::set<std::string> cached;
    for (PlistValue& value : *items) {
        PlistValue::Dictionary* item = value.asDictionary();
        if (!item) continue;
        item->erase("Password");
        cached.insert(textOf(*item, "SSID"));
    }
    for (const auto& [ssid, macAddress] : newHistoryRecord) {
        if (cached.contains(ssid)) continue;
        items->push_back(PlistValue::Dictionary{{"SSID", ssid}, {"isShowPassword", false}, {"MacAddress", macAddress}});
        cached.insert(ssid);
    }
    writeBack(oldDict);
}

WIFIInfos::Entries WIFIService::loadCache() {
    std::lock_guard lock(cacheMutex());
    if (!hadWIFIPlist()) {
        if (!createWIFIPlist().success) return {};
        const auto seed = FileManager::contentsOfFile(wifiInfoPath());
        if (!seed) return {};
        const auto parsed = platform::PropertyList::fromBytes(*seed);
        WIFIInfos::Entries entries =
            parsed && parsed->asDictionary() ? handleDictonary(*parsed->asDictionary()) : WIFIInfos::Entries{};
        encryptPlist(*seed);
        return entries;
    }
    return handleDictonary(decrytWifiPlistInfo().dictionary);
}

}  // namespace sweepora
