#include "App/Screens/WiFi/Flow/WiFiReadings.h"

#include <mutex>

#include "App/Service/WiFi/InterfaceAddresses.h"
#include "App/Service/WiFi/WiFiInfo.h"

namespace sweepora {

namespace {

class EngineReadings : public WiFiReadings {
public:
    std::optional<std::string> networkName() override { return WiFiInfo::getWIFIName(); }
    std::optional<std::string> ipAddress() override { return InterfaceAddresses::ipAddress(); }
    std::optional<std::string> signal() override { return WiFiInfo().signal(); }
    std::optional<std::string> subnetMask() override { return InterfaceAddresses::subway(); }
    std::optional<std::string> gateway() override { return InterfaceAddresses::gateway(); }
    std::optional<std::string> macAddress() override { return WiFiInfo().macAddress(); }
    Segment sameNetworkSegment() override {
        auto sweep = WiFiInfo::sameNetworkSegment();
        Segment segment{std::move(sweep.addresses), {}};
        for (const auto notice : sweep.notices) segment.notices.push_back(text(notice));
        return segment;
    }
    std::string unavailable() override {
        switch (WiFiInfo::state()) {
            case platform::WirelessState::ready:
                return {};
            case platform::WirelessState::noNetworkManager:
                return "NetworkManager is not running: no wireless readings";
            case platform::WirelessState::noWirelessDevice:
                return "No wireless device was found";
        }
        return {};
    }
};

std::mutex sharedMutex;
std::shared_ptr<WiFiReadings>& held() {
    static std::shared_ptr<WiFiReadings> readings;
    return readings;
}

}  // namespace

std::shared_ptr<WiFiReadings> WiFiReadings::shared() {
    std::lock_guard lock(sharedMutex);
    if (!held()) held() = std::make_shared<EngineReadings>();
    return held();
}

void WiFiReadings::setShared(std::shared_ptr<WiFiReadings> readings) {
    std::lock_guard lock(sharedMutex);
    held() = std::move(readings);
}

}  // namespace sweepora
