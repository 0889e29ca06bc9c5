#include "App/Screens/WiFi/Flow/NetworkRows.h"

#include <charconv>
#include <functional>
#include <map>
#include <optional>

namespace sweepora::NetworkRows {

const std::vector<std::string>& keys() {
    static const std::vector<std::string> rows{"Mac Address", "Gateway", "Connecting Device",
                                               "Subnet Mask", "Signal",  "IP"};
    return rows;
}

std::string signalText(const std::string& reading) {
    long long dBm = 0;
    const auto* end = reading.data() + reading.size();
    const auto [stop, error] = std::from_chars(reading.data(), end, dBm);
    if (reading.empty() || error != std::errc() || stop != end) return unknown;
    return reading + (dBm > -80 ? " (Good)" : dBm > -150 ? " (Not Good)" : " (Bad)");
}

Value value(const std::string& key, WiFiReadings& readings) {
    using Reading = std::function<std::optional<std::string>(WiFiReadings&)>;
    static const std::map<std::string, Reading> sources{
        {"IP", [](WiFiReadings& r) { return r.ipAddress(); }},
        {"Signal",
         [](WiFiReadings& r) -> std::optional<std::string> {
             const auto reading = r.signal();
             return reading ? signalText(*reading) : std::optional<std::string>();
         }},
        {"Subnet Mask", [](WiFiReadings& r) { return r.subnetMask(); }},
        {"Gateway", [](WiFiReadings& r) { return r.gateway(); }},
        {"Mac Address", [](WiFiReadings& r) { return r.macAddress(); }},
    };
    if (key == "Connecting Device") {
        auto segment = readings.sameNetworkSegment();
        return {std::to_string(segment.addresses.size()), std::move(segment.notices)};
    }
    const auto source = sources.find(key);
    if (source == sources.end()) return {unknown, {}};
    return {source->second(readings).value_or(unknown), {}};
}

}  // namespace sweepora::NetworkRows
