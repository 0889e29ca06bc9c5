#include <gtest/gtest.h>

#include "App/Service/WiFi/InterfaceTexts.h"

namespace {

using namespace platform;
using sweepora::InterfaceTexts::description;

TEST(InterfaceTexts, EnumerationTables) {
    EXPECT_EQ(description(CWPHYMode::mode11ac), "802.11ac");
    EXPECT_EQ(description(CWInterfaceMode::hostAP), "AP");
    EXPECT_EQ(description(CWSecurity::wpaPersonalMixed), "WPA Personal Mixed");
    EXPECT_EQ(description(CWSecurity::enterprise), "Enterprise");
    EXPECT_EQ(description(CWSecurity::unknown), "unknown");
    EXPECT_EQ(description(CWChannelBand::band2GHz), "2 GHz");
    EXPECT_EQ(description(CWChannelBand::band5GHz), "5 Ghz");
    EXPECT_EQ(description(CWChannelWidth::width160MHz), "160 MHz");
    // Values newer systems report still read as a text.
    EXPECT_EQ(description(static_cast<CWPHYMode>(7)), "unknown (7)");
    EXPECT_EQ(description(static_cast<CWSecurity>(12)), "unknown (12)");
    EXPECT_EQ(sweepora::InterfaceTexts::securityValues().size(), 12u);
}

TEST(InterfaceTexts, NetworkLine) {
    CWNetwork network;
    network.wlanChannel = {36, CWChannelBand::band5GHz, CWChannelWidth::width80MHz};
    network.rssiValue = -52;
    EXPECT_EQ(description(network), "<no ssid>: channel=36 (5 Ghz, 80 MHz), rssi=-52, security=[], ibss=false");
    network.ssid = "Home";
    network.bssid = "aa:bb:cc:dd:ee:ff";
    network.securities = {CWSecurity::wpa2Personal, CWSecurity::none};
    EXPECT_EQ(description(network),
              "Home: channel=36 (5 Ghz, 80 MHz), rssi=-52, security=[none, WPA2 Personal], "
              "ibss=false, bssid=aa:bb:cc:dd:ee:ff");
}

TEST(InterfaceTexts, InterfaceReport) {
    CWInterface interface;
    interface.interfaceName = "wlan0";
    interface.transmitRate = 866;
    interface.rssiValue = -60;
    interface.noiseMeasurement = -90;
    const std::string bare =
        "interface: wlan0\n"
        "  active PHY mode: none\n"
        "  active: false\n"
        "  mode: none\n"
        "  security: none\n"
        "  transmit rate: 866.0 Mbps\n"
        "  signal strength (rssi): -60 dBm\n"
        "  noise: -90 dBm\n"
        "  cached networks:\n";
    EXPECT_EQ(description(interface), bare);

    interface.ssid = "Home";
    interface.transmitRate = 144.5;
    interface.transmitPower = 20;
    interface.cachedScanResults = std::vector<CWNetwork>{CWNetwork{}};
    const std::string report = description(interface);
    EXPECT_NE(report.find("interface: wlan0\n  ssid: Home\n"), std::string::npos);
    EXPECT_NE(report.find("  transmit rate: 144.5 Mbps\n  power: 20 mW\n"), std::string::npos);
    EXPECT_TRUE(
        report.ends_with("  cached networks:\n    <no ssid>: channel=0 (unknown, unknown), rssi=0, "
                         "security=[], ibss=false\n"));
}

TEST(InterfaceTexts, CharacterAtCountsCharactersNotBytes) {
    EXPECT_EQ(sweepora::InterfaceTexts::characterAt("Café!", 3), "é");
    EXPECT_EQ(sweepora::InterfaceTexts::characterAt("Café!", 4), "!");
}

}  // namespace
