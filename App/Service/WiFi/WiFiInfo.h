#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "App/Service/WiFi/LanSweepNotice.h"
#include "Platform/Network/Wireless.h"
#include "Shared/Messages/DeleteFilesProgressProtocol.h"

namespace sweepora {

struct SegmentSweep {
    std::vector<std::string> addresses;  // other hosts of this machine's own IPv4 subnet
    std::vector<SweepNotice> notices;
};

// Reads the wireless interfaces as they stand when it is made; make one per reading. Every member
// blocks its caller (scans for seconds, the subnet sweep for up to its deadline).
class WiFiInfo {
public:
    WiFiInfo();

    // One per wireless interface name the system reported, in its order.
    std::vector<platform::CWInterface> interfaces;

    // The report of every interface.
    std::string description() const;
    std::optional<std::string> ipAddress() const;
    std::optional<std::string> gateWay() const;
    // Of the first interface.
    std::optional<std::string> macAddress() const;
    std::optional<std::string> signal() const;  // dBm as a decimal integer ("-52")
    std::optional<std::vector<platform::CWNetwork>> activityNetwork() const;

    // Why readings are empty (no NetworkManager, no wireless device), for the page's notice.
    static platform::WirelessState state();
    // The network the default wireless interface has joined.
    static std::optional<std::string> getWIFIName();
    // The last wireless interface name; empty when there is none.
    static std::string getWIFIEN();
    static void getHistoryWIFISSID(std::shared_ptr<DeleteFilesProgressProtocol> helpToolProtocol);
    // The other hosts of this machine's own IPv4 subnet (its own address excluded, no repeats).
    static std::vector<std::string> getSameNetworkSegment();
    static SegmentSweep sameNetworkSegment();

    // "%0X": 168 -> "A8".
    static std::string decTohex(std::int64_t number);
    // Upper-cased, each character's code minus 48 (minus 7 more from "A"), base 16.
    static std::int64_t hexTodec(std::string_view number);
};

}  // namespace sweepora
