#include <gtest/gtest.h>

#include "App/Service/WiFi/InterfaceAddresses.h"
#include "App/Service/WiFi/WiFiInfo.h"
#include "WiFiWorld.h"

namespace {

namespace addresses = sweepora::InterfaceAddresses;
using wifitest::ipv4;

constexpr const char* routeHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(InterfaceAddresses, AddressAndMaskComeFromTheWirelessInterface) {
    wifitest::WiFiWorld world;
    world.wireless->interfaces = {wifitest::wirelessInterface("wlan0", "Home")};
    platform::InterfaceAddress wlan6;
    wlan6.interfaceName = "wlan0";
    wlan6.family = platform::AddressFamily::ipv6;
    wlan6.address = "fe80::1%wlan0";
    world.setAddresses({ipv4("eth0", "10.0.0.7", "255.0.0.0", "10.255.255.255"),
                        ipv4("wlan0", "192.168.1.5", "255.255.255.0", "192.168.1.255"), wlan6});
    // The default route leaves through eth0, a /8: the wireless interface's own values are shown.
    world.setRoutes(std::string(routeHeader) + "eth0\t00000000\t0100000A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");

    EXPECT_EQ(addresses::ipAddress(), "192.168.1.5");
    EXPECT_EQ(addresses::subway(), "255.255.255.0");
    EXPECT_EQ(addresses::gateway(), " 10.0.0.1");
    EXPECT_EQ(sweepora::WiFiInfo().gateWay(), " 10.0.0.1");
}

TEST(InterfaceAddresses, WithoutWirelessTheDefaultRoutesInterfaceCounts) {
    wifitest::WiFiWorld world;
    world.setAddresses({ipv4("eth0", "10.0.0.7", "255.255.0.0", "10.0.255.255")});
    EXPECT_EQ(addresses::ipAddress(), std::nullopt);
    world.setRoutes(std::string(routeHeader) + "eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n" +
                    "eth0\t00000000\t0100000A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    EXPECT_EQ(addresses::ipAddress(), "10.0.0.7");
    EXPECT_EQ(addresses::subway(), "255.255.0.0");
}

TEST(InterfaceAddresses, GatewayListingParser) {
    struct Case {
        const char* listing;
        std::optional<std::string> gateway;
    };
    const Case cases[] = {
        {"   route to: default\n    gateway: 10.0.0.1\n  interface: en0\n", " 10.0.0.1"},
        {"      flags: <UP,GATEWAY,DONE>\n  interface: en0\n", std::nullopt},
        {"    gateway 10.0.0.1\n    gateway: 10.0.0.2\n", std::nullopt},  // the first line decides
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(addresses::gatewayFromListing(c.listing), c.gateway) << c.listing;
}

}  // namespace
