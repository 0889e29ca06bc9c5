#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sweepora {

// What the WiFi screens read of the wireless interface and the local network. Every reading may
// block (the system bus, the local sweep): callers read off the main thread.
class WiFiReadings {
public:
    virtual ~WiFiReadings() = default;
    // The joined network's name.
    virtual std::optional<std::string> networkName() = 0;
    virtual std::optional<std::string> ipAddress() = 0;
    // The received signal in dBm, as a whole number's text.
    virtual std::optional<std::string> signal() = 0;
    virtual std::optional<std::string> subnetMask() = 0;
    virtual std::optional<std::string> gateway() = 0;
    virtual std::optional<std::string> macAddress() = 0;
    // The other hosts of the interface's own subnet, and what the sweep has to say (fixed English).
    struct Segment {
        std::vector<std::string> addresses;
        std::vector<std::string> notices;
    };
    virtual Segment sameNetworkSegment() = 0;
    // Why nothing can be read (no wireless device, no network service), fixed English; empty when
    // the readings stand.
    virtual std::string unavailable() = 0;

    // The readings the screens use: the WiFi engine's, unless a test put a stand-in there.
    static std::shared_ptr<WiFiReadings> shared();
    static void setShared(std::shared_ptr<WiFiReadings> readings);
};

}  // namespace sweepora
