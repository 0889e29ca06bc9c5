#include "App/Service/WiFi/InterfaceTexts.h"

#include <array>
#include <cstdint>
#include <charconv>

namespace sweepora::InterfaceTexts {

using namespace platform;

namespace {

// The table's text of a raw value, or "unknown (<n>)" for a value newer systems may report.
template <std::size_t N>
std::string tableText(const std::array<const char*, N>& table, std::int64_t raw) {
    if (raw >= 0 && static_cast<std::size_t>(raw) < N) return table[static_cast<std::size_t>(raw)];
    return "unknown (" + std::to_string(raw) + ")";
}

std::string boolText(bool value) { return value ? "true" : "false"; }

// Shortest exact form with at least one digit after the point: 866.0, 144.5.
std::string rateText(double rate) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, rate).ptr;
    std::string text(buffer, end);
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

std::string securitySetText(const std::set<CWSecurity>& kinds) {
    std::string text = "[";
    for (CWSecurity kind : kinds) {
        if (text.size() > 1) text += ", ";
        text += description(kind);
    }
    return text + "]";
}

}  // namespace

std::string description(CWPHYMode mode) {
    static constexpr std::array<const char*, 6> texts{"none", "802.11a", "802.11b", "802.11g", "802.11n", "802.11ac"};
    return tableText(texts, static_cast<std::int64_t>(mode));
}

std::string description(CWInterfaceMode mode) {
    static constexpr std::array<const char*, 4> texts{"none", "Station", "Adhoc", "AP"};
    return tableText(texts, static_cast<std::int64_t>(mode));
}

std::string description(CWSecurity security) {
    static constexpr std::array<const char*, 11> texts{
        "none",          "WEP",         "WPA Personal",   "WPA Personal Mixed",   "WPA2 Personal", "Personal",
        "Dynamic WEP",   "WPA Enterprise", "WPA Enterprise Mixed", "WPA2 Enterprise", "Enterprise"};
    if (security == CWSecurity::unknown) return "unknown";
    return tableText(texts, static_cast<std::int64_t>(security));
}

std::string description(CWChannelBand band) {
    static constexpr std::array<const char*, 3> texts{"unknown", "2 GHz", "5 Ghz"};
    return tableText(texts, static_cast<std::int64_t>(band));
}

std::string description(CWChannelWidth width) {
    static constexpr std::array<const char*, 5> texts{"unknown", "20 MHz", "40 MHz", "80 MHz", "160 MHz"};
    return tableText(texts, static_cast<std::int64_t>(width));
}

std::string description(const CWChannel& channel) {
    return std::to_string(channel.channelNumber) + " (" + description(channel.channelBand) + ", " +
           description(channel.channelWidth) + ")";
}

const std::vector<CWSecurity>& securityValues() {
    static const std::vector<CWSecurity> values = [] {
        std::vector<CWSecurity> all;
        for (std::int64_t raw = 0; raw <= 10; ++raw) all.push_back(static_cast<CWSecurity>(raw));
        all.push_back(CWSecurity::unknown);
        return all;
    }();
    return values;
}

std::set<CWSecurity> supportedSecurity(const CWNetwork& network) {
    std::set<CWSecurity> kinds;
    for (CWSecurity kind : securityValues())
        if (network.supportsSecurity(kind)) kinds.insert(kind);
    return kinds;
}

std::string description(const CWNetwork& network) {
    std::string text = network.ssid ? *network.ssid + ": " : "<no ssid>: ";
    text += "channel=" + description(network.wlanChannel);
    text += ", rssi=" + std::to_string(network.rssiValue);
    text += ", security=" + securitySetText(supportedSecurity(network));
    text += ", ibss=" + boolText(network.ibss);
    if (network.bssid) text += ", bssid=" + *network.bssid;
    return text;
}

std::string description(const CWInterface& interface) {
    std::string text = "interface: " + interface.interfaceName.value_or("<no name>") + "\n";
    auto line = [&text](std::string_view label, const std::string& value) {
        text += "  ";
        text += label;
        text += value + "\n";
    };
    if (interface.ssid) line("ssid: ", *interface.ssid);
    if (interface.bssid) line("bssid: ", *interface.bssid);
    line("active PHY mode: ", description(interface.activePHYMode));
    line("active: ", boolText(interface.serviceActive));
    line("mode: ", description(interface.interfaceMode));
    if (interface.wlanChannel) line("channel: ", description(*interface.wlanChannel));
    line("security: ", description(interface.security));
    if (interface.hardwareAddress) line("mac address: ", *interface.hardwareAddress);
    if (interface.countryCode) line("country code: ", *interface.countryCode);
    line("transmit rate: ", rateText(interface.transmitRate) + " Mbps");
    if (interface.transmitPower != 0) line("power: ", std::to_string(interface.transmitPower) + " mW");
    line("signal strength (rssi): ", std::to_string(interface.rssiValue) + " dBm");
    line("noise: ", std::to_string(interface.noiseMeasurement) + " dBm");
    text += "  cached networks:\n";
    if (interface.cachedScanResults)
        for (const CWNetwork& network : *interface.cachedScanResults) text += "    " + description(network) + "\n";
    return text;
}

std::string characterAt(std::string_view text, std::size_t position) {
    std::size_t index = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        if (index == position) return std::string(text.substr(at, length));
        at += length;
        ++index;
    }
    return {};
}

}  // namespace sweepora::InterfaceTexts
