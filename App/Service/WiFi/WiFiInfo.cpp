#include "App/Service/WiFi/WiFiInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "App/Service/WiFi/InterfaceAddresses.h"
#include "App/Service/WiFi/InterfaceTexts.h"
#include "App/Service/WiFi/NetworkText.h"
#include "App/Service/WiFi/Tools.h"
#include "App/Service/WiFi/WIFIService.h"

namespace sweepora {

namespace {

// The value of a dotted address as the subnet test reads it: each part as two upper-case
// hexadecimal digits behind "0x", read by hexTodec; a part that is no number reads as 0.
std::int64_t addressValue(const std::string& address) {
    std::string hex = "0x";
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = address.find('.', start);
        const std::string part = address.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        std::int64_t number = 0;
        try {
            std::size_t used = 0;
            number = std::stoll(part, &used, 10);
            if (used != part.size()) number = 0;
        } catch (...) {}
        std::string digits = WiFiInfo::decTohex(number);
        hex += digits.size() == 1 ? "0" + digits : digits;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return WiFiInfo::hexTodec(hex);
}

}  // namespace

WiFiInfo::WiFiInfo() {
    const auto client = platform::WirelessClient::shared();
    for (const std::string& name : client->interfaceNames()) {
        const bool known = std::ranges::any_of(interfaces, [&](const auto& each) { return each.interfaceName == name; });
        if (known) continue;
        if (auto interface = client->interfaceWithName(name)) interfaces.push_back(std::move(*interface));
    }
}

std::string WiFiInfo::description() const {
    std::string text;
    for (const platform::CWInterface& interface : interfaces) text += InterfaceTexts::description(interface);
    return text;
}

std::optional<std::string> WiFiInfo::ipAddress() const { return InterfaceAddresses::ipAddress(); }
std::optional<std::string> WiFiInfo::gateWay() const { return InterfaceAddresses::gateway(); }

std::optional<std::string> WiFiInfo::macAddress() const {
    return interfaces.empty() ? std::nullopt : interfaces.front().hardwareAddress;
}

std::optional<std::string> WiFiInfo::signal() const {
    if (interfaces.empty()) return std::nullopt;
    return std::to_string(interfaces.front().rssiValue);
}

std::optional<std::vector<platform::CWNetwork>> WiFiInfo::activityNetwork() const {
    if (interfaces.empty() || !interfaces.front().interfaceName) return std::nullopt;
    return platform::WirelessClient::shared()->scanForNetworks(*interfaces.front().interfaceName);
}

platform::WirelessState WiFiInfo::state() { return platform::WirelessClient::shared()->state(); }

std::optional<std::string> WiFiInfo::getWIFIName() {
    const auto interface = platform::WirelessClient::shared()->defaultInterface();
    return interface ? interface->ssid : std::nullopt;
}

std::string WiFiInfo::getWIFIEN() {
    const std::vector<std::string> names = platform::WirelessClient::shared()->interfaceNames();
    return names.empty() ? std::string() : names.back();
}

void WiFiInfo::getHistoryWIFISSID(std::shared_ptr<DeleteFilesProgressProtocol> helpToolProtocol) {
    WIFIService::getHistoryWIFI(std::move(helpToolProtocol));
}

SegmentSweep WiFiInfo::sameNetworkSegment() {
    // Address and mask of one IPv4 interface, the one the sweep covers: the mask of the first
    // interface listed beside the address of another would count the hosts of neither subnet.
    const auto own = InterfaceAddresses::ipv4Interface();
    std::string maskText;
    if (own) {
        if (auto mask = networktext::parseIPv4(own->netmask)) maskText = networktext::hexMask(*mask);
    } else {
        const std::vector<std::string> masks = Tools::getMasks();
        if (!masks.empty()) maskText = masks.front();
    }
    const std::int64_t mask = hexTodec(maskText);
    const std::int64_t ownSubnet = own ? (addressValue(own->address) & mask) : 0;

    LanSweep sweep = Tools::sweepMyLan();
    SegmentSweep result{{}, std::move(sweep.notices)};
    for (const IPHost& host : sweep.hosts) {
        if ((addressValue(host.ip) & mask) != ownSubnet) continue;
        if (own && host.ip == own->address) continue;
        if (std::ranges::find(result.addresses, host.ip) == result.addresses.end()) result.addresses.push_back(host.ip);
    }
    return result;
}

std::vector<std::string> WiFiInfo::getSameNetworkSegment() { return sameNetworkSegment().addresses; }

std::string WiFiInfo::decTohex(std::int64_t number) {
    char text[32];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(number));
    return text;
}

std::int64_t WiFiInfo::hexTodec(std::string_view number) {
    std::int64_t value = 0;
    for (char c : number) {
        const int code = std::toupper(static_cast<unsigned char>(c));
        value = value * 16 + (code - 48) - (code >= 65 ? 7 : 0);
    }
    return value;
}

}  // namespace sweepora
