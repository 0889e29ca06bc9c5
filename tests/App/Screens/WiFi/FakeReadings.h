#pragma once
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "App/Screens/WiFi/Flow/WiFiReadings.h"

namespace wifitest {

// Readings answered from fields; nothing at all by default, as on a machine without WiFi.
class FakeReadings : public sweepora::WiFiReadings {
public:
    std::optional<std::string> name, ip, dBm, mask, router, hardware;
    Segment segment;
    std::string why;
    std::atomic<int> sweeps = 0;
    // Runs inside each sweep, on its thread: a test holds a sweep there.
    std::function<void()> duringSweep;

    std::optional<std::string> networkName() override { return name; }
    std::optional<std::string> ipAddress() override { return ip; }
    std::optional<std::string> signal() override { return dBm; }
    std::optional<std::string> subnetMask() override { return mask; }
    std::optional<std::string> gateway() override { return router; }
    std::optional<std::string> macAddress() override { return hardware; }
    Segment sameNetworkSegment() override {
        ++sweeps;
        if (duringSweep) duringSweep();
        return segment;
    }
    std::string unavailable() override { return why; }
};

}  // namespace wifitest
