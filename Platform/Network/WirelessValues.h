#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "Platform/Network/Wireless.h"

// NetworkManager's access-point values turned into the wireless types.
namespace platform::wirelessvalues {

struct AccessPoint {
    std::string ssid;             // raw bytes
    std::string hardwareAddress;  // as NetworkManager prints it
    std::uint32_t frequency = 0;  // MHz
    std::uint32_t strength = 0;   // percent
    std::uint32_t flags = 0, wpaFlags = 0, rsnFlags = 0;
    std::uint32_t mode = 0;  // 1 ad hoc, 2 infrastructure, 3 access point
};

CWNetwork network(const AccessPoint& point);
CWChannel channel(std::uint32_t frequency);
// The signal in dBm from NetworkManager's percentage (which it derives as 2 x (dBm + 100)).
std::int64_t dBm(std::uint32_t strength);
std::set<CWSecurity> securities(std::uint32_t flags, std::uint32_t wpaFlags, std::uint32_t rsnFlags);
bool usesWpa(const CWNetwork& network);
CWSecurity strongest(const std::set<CWSecurity>& kinds);
CWInterfaceMode interfaceMode(std::uint32_t mode);

}  // namespace platform::wirelessvalues
