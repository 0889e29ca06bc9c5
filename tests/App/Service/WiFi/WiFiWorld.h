#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Network/KernelNetwork.h"
#include "Platform/Network/Wireless.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace wifitest {

// A wireless client that answers from its fields and records what it was asked to join.
class FakeWirelessClient : public platform::WirelessClient {
public:
    struct Join {
        std::string interfaceName, bssid, password;
    };

    platform::WirelessState wirelessState = platform::WirelessState::ready;
    std::vector<platform::CWInterface> interfaces;
    std::optional<std::vector<platform::CWNetwork>> networks;  // what every scan finds
    platform::JoinResult joinAnswer{true, ""};
    std::map<std::string, std::string> passwords;
    std::vector<Join> joins;
    int scans = 0;

    platform::WirelessState state() override { return wirelessState; }
    std::vector<std::string> interfaceNames() override {
        std::vector<std::string> names;
        for (const auto& interface : interfaces) names.push_back(interface.interfaceName.value_or(""));
        return names;
    }
    std::optional<platform::CWInterface> interfaceWithName(const std::string& name) override {
        for (const auto& interface : interfaces)
            if (interface.interfaceName == name) return interface;
        return std::nullopt;
    }
    std::optional<platform::CWInterface> defaultInterface() override {
        return interfaces.empty() ? std::nullopt : std::optional(interfaces.front());
    }
    std::optional<std::vector<platform::CWNetwork>> scanForNetworks(const std::string&) override {
        ++scans;
        return networks;
    }
    platform::JoinResult associate(const std::string& interfaceName, const platform::CWNetwork& network,
                                   const std::string& password) override {
        joins.push_back({interfaceName, network.bssid.value_or(""), password});
        return joinAnswer;
    }
    std::optional<std::string> savedPassword(const std::string& ssid) override {
        auto found = passwords.find(ssid);
        return found == passwords.end() ? std::nullopt : std::optional(found->second);
    }
};

inline platform::CWInterface wirelessInterface(const std::string& name, std::optional<std::string> ssid = {}) {
    platform::CWInterface interface;
    interface.interfaceName = name;
    interface.ssid = std::move(ssid);
    interface.hardwareAddress = "02:00:00:00:00:01";
    interface.rssiValue = -67;
    return interface;
}

inline platform::CWNetwork network(std::optional<std::string> ssid, std::optional<std::string> bssid) {
    platform::CWNetwork found;
    found.ssid = std::move(ssid);
    found.bssid = std::move(bssid);
    return found;
}

inline platform::InterfaceAddress ipv4(const std::string& name, const std::string& address, const std::string& mask,
                                       const std::string& broadcast) {
    platform::InterfaceAddress entry;
    entry.interfaceName = name;
    entry.address = address;
    entry.netmask = mask;
    entry.broadcast = broadcast;
    entry.up = entry.running = true;
    return entry;
}

// A bundle with the cache's seed, every named place redirected into a fresh folder, a fake
// wireless client and interface list, and outside programs replaced by scripts. Undone on
// destruction.
class WiFiWorld {
public:
    WiFiWorld() : places_(dir_.path() + "/root") {
        platform::PlistValue::Dictionary info{{"CFBundleIdentifier", "com.example.WiFiTest"}};
        dir_.write("Test.app/Contents/Info.plist", platform::PropertyList::toBytes(platform::PlistValue(info)));
        std::filesystem::copy_file(testsupport::sourceDir() + "/Resources/Bundle/WIFI.plist",
                                   dir_.mkdir("Test.app/Contents/Resources") + "/WIFI.plist");
        platform::Bundle::setMainBundlePath(dir_.path() + "/Test.app");
        platform::WirelessClient::setShared(wireless);
        platform::KernelNetwork::setInterfaceAddressSource([this] {
            std::lock_guard lock(mutex_);
            return addresses_;
        });
        dir_.mkdir("root/proc/net");
        setRoutes("Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n");
        setNeighbours("IP address       HW type     Flags       HW address            Mask     Device\n");
    }
    ~WiFiWorld() {
        platform::ProgramPaths::restoreAll();
        platform::KernelNetwork::setInterfaceAddressSource(nullptr);
        platform::WirelessClient::setShared(nullptr);
        platform::Bundle::setMainBundlePath("");
    }
    WiFiWorld(const WiFiWorld&) = delete;
    WiFiWorld& operator=(const WiFiWorld&) = delete;

    const std::string& path() const { return dir_.path(); }

    void setAddresses(std::vector<platform::InterfaceAddress> addresses) {
        std::lock_guard lock(mutex_);
        addresses_ = std::move(addresses);
    }
    void setRoutes(const std::string& text) { dir_.write("root/proc/net/route", text); }
    void setNeighbours(const std::string& text) { dir_.write("root/proc/net/arp", text); }

    // Stands a shell script in for the outside program `name`.
    std::string fakeProgram(const std::string& name, const std::string& body) {
        const std::string script = testsupport::writeScript(dir_ / ("bin/" + name), body);
        platform::ProgramPaths::replace(name, script);
        return script;
    }

    std::shared_ptr<FakeWirelessClient> wireless = std::make_shared<FakeWirelessClient>();

private:
    testsupport::TempDir dir_;
    testsupport::RedirectedPlaces places_;
    std::mutex mutex_;
    std::vector<platform::InterfaceAddress> addresses_;
};

}  // namespace wifitest
