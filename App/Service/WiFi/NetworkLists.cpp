#include <map>

#include "App/Model/Modules.h"
#include "App/Service/Clean/XPCUtil.h"
#include "App/Service/WiFi/WIFIService.h"
#include "App/Service/WiFi/WiFiInfo.h"

namespace sweepora {

namespace {

// The cached entries by name; a later entry of the same name takes the earlier one's place.
std::map<std::string, WIFIInfos::Entry> indexByName(const WIFIInfos::Entries& cached, std::optional<WiFiEntryKind> kind) {
    std::map<std::string, WIFIInfos::Entry> index;
    for (const WIFIInfos::Entry& entry : cached) {
        if (kind) entry->kind = *kind;
        index[entry->ssid] = entry;
    }
    return index;
}

}  // namespace

void WIFIService::getNearbyWIFI(WIFIInfos* wifiInfos) {
    if (!wifiInfos) return;
    std::map<std::string, std::string> scanned;  // one base station per name: the last one met
    if (auto networks = WiFiInfo().activityNetwork())
        for (const platform::CWNetwork& network : *networks)
            if (network.ssid && network.bssid) scanned[*network.ssid] = *network.bssid;

    const auto cached = indexByName(wifiInfos->plistCategory, WiFiEntryKind::nearby);
    WIFIInfos::Entries nearby;
    for (const auto& [ssid, bssid] : scanned) {
        if (auto found = cached.find(ssid); found != cached.end())
            nearby.push_back(found->second);
        else
            nearby.push_back(
                std::make_shared<WIFIInfos::wifiCateogry>(ssid, defaultPasswod, false, bssid, WiFiEntryKind::nearby));
    }
    wifiInfos->nearybyWIFICategory = std::move(nearby);
}

void WIFIService::getHistoryWIFI(std::shared_ptr<DeleteFilesProgressProtocol> protocols) {
    XPCUtil::main()->operation({}, std::move(protocols), static_cast<std::int64_t>(OperationType::getWIFIInfo),
                               Modules::toolKitFinder(ToolKitFeature::wifi));
}

void WIFIService::getHistoryWIFI(WIFIInfos* wifiInfos, const std::map<std::string, std::string>* historyWIFI) {
    if (!wifiInfos) return;
    WIFIInfos::Entries known;
    if (historyWIFI) {
        const auto cached = indexByName(wifiInfos->plistCategory, std::nullopt);
        for (const auto& [ssid, macAddress] : *historyWIFI) {
            if (auto found = cached.find(ssid); found != cached.end()) {
                found->second->kind = WiFiEntryKind::known;
                known.push_back(found->second);
            } else {
                known.push_back(
                    std::make_shared<WIFIInfos::wifiCateogry>(ssid, "", false, macAddress, WiFiEntryKind::known));
            }
        }
        WiFiCacheRead cache = decrytWifiPlistInfo();
        addPlistDictonary(cache.dictionary, *historyWIFI);
    } else {
        for (const WIFIInfos::Entry& entry : wifiInfos->plistCategory)
            known.push_back(std::make_shared<WIFIInfos::wifiCateogry>(
                entry->ssid, entry->password, entry->isShowPassword, entry->macAddress, WiFiEntryKind::known));
    }
    wifiInfos->historyWIFICategory = std::move(known);
}

std::string WIFIService::getWIFIPassword(const std::string& ssid) {
    std::string password = platform::WirelessClient::shared()->savedPassword(ssid).value_or("");
    if (password.ends_with('\n')) password.pop_back();
    return password;
}

platform::JoinResult WIFIService::joinNetwork(const std::string& ssid, const std::string& password) {
    const auto client = platform::WirelessClient::shared();
    const WiFiInfo reader;
    if (reader.interfaces.empty()) return {false, "No wireless device is available."};
    platform::JoinResult outcome{false, "The network \"" + ssid + "\" is not in range."};
    for (const platform::CWInterface& interface : reader.interfaces) {
        if (!interface.interfaceName) continue;
        const auto networks = client->scanForNetworks(*interface.interfaceName);
        if (!networks) continue;
        const platform::CWNetwork* chosen = nullptr;
        for (const platform::CWNetwork& network : *networks)
            if (network.ssid == ssid) chosen = &network;
        if (!chosen) continue;
        outcome = client->associate(*interface.interfaceName, *chosen, password);
        if (outcome.activated) return outcome;
    }
    return outcome;
}

bool WIFIService::joinWIFI(const std::string& ssid, const std::string& password) {
    return joinNetwork(ssid, password).activated;
}

}  // namespace sweepora
