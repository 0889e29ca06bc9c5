/*
 * Runs the NetworkManager client against a fake service on a private D-Bus daemon, and the kernel
 * table parsers against fixed text. The fixture starts the daemon and points
 * DBUS_SYSTEM_BUS_ADDRESS at it before a test starts the fake or makes a client, since both find
 * the bus through that variable. The fake's output lines serve as a record of the calls the client
 * made, and are read in order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Network/KernelNetwork.h"
#include "Platform/Network/NetworkManagerClient.h"
#include "tests/Support/ChildProgram.h"

namespace {

using namespace platform;

using Program = testsupport::ChildProgram;

// A private bus standing in for the system bus, with the fake NetworkManager on it.
class NetworkManagerClient : public ::testing::Test {
protected:
    // The daemon prints its address once it has one, so reading that line also waits for it to
    // start. The old value is copied before setenv, which may invalidate the pointer from getenv.
    void SetUp() override {
        const std::string address = bus_.line();
        ASSERT_FALSE(address.empty()) << "dbus-daemon did not start";
        if (const char* before = std::getenv("DBUS_SYSTEM_BUS_ADDRESS")) kept_ = before;
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1);
    }
    void TearDown() override {
        kept_ ? ::setenv("DBUS_SYSTEM_BUS_ADDRESS", kept_->c_str(), 1) : ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }

    // --nofork keeps the daemon as the direct child, and --print-address=1 sends its address to
    // the standard output that SetUp reads.
    Program bus_{{"dbus-daemon", "--session", "--nofork", "--print-address=1"}};
    // Empty when the variable was not set, in which case TearDown removes it instead of restoring
    // a value.
    std::optional<std::string> kept_;
};

// The bus is running here but nothing owns the NetworkManager name, so each call has to cope with
// a missing service.
TEST_F(NetworkManagerClient, WithoutNetworkManagerEverythingIsEmpty) {
    auto client = makeNetworkManagerClient();
    EXPECT_EQ(client->state(), WirelessState::noNetworkManager);
    EXPECT_TRUE(client->interfaceNames().empty());
    EXPECT_FALSE(client->defaultInterface());
    EXPECT_FALSE(client->savedPassword("Home"));
}

TEST_F(NetworkManagerClient, ReadsTheWirelessDeviceAndItsNetworks) {
    Program manager({FAKE_NETWORKMANAGER, "sesame"});
    // The fake says "ready" only after it owns its bus name; a client made earlier could find no
    // service.
    ASSERT_EQ(manager.line(), "ready");
    auto client = makeNetworkManagerClient();
    EXPECT_EQ(client->state(), WirelessState::ready);
    EXPECT_EQ(client->interfaceNames(), std::vector<std::string>{"wlan0"});

    const auto interface = client->defaultInterface();
    ASSERT_TRUE(interface);
    EXPECT_EQ(interface->ssid, "Home");
    // The fake sends its hardware addresses in upper case; the client hands them out in lower
    // case.
    EXPECT_EQ(interface->bssid, "aa:00:00:00:00:01");
    EXPECT_EQ(interface->hardwareAddress, "02:00:00:aa:bb:cc");
    // The fake reports a strength of 70 percent, and 70 / 2 - 100 = -65. Its bit rate of 866000
    // kbit/s becomes 866.0, and 5180 MHz is channel (5180 - 5000) / 5 = 36.
    EXPECT_EQ(interface->rssiValue, -65);
    EXPECT_EQ(interface->transmitRate, 866.0);
    EXPECT_EQ(interface->wlanChannel->channelNumber, 36);
    EXPECT_EQ(interface->wlanChannel->channelBand, CWChannelBand::band5GHz);
    EXPECT_EQ(interface->security, CWSecurity::wpa2Personal);
    EXPECT_EQ(interface->interfaceMode, CWInterfaceMode::station);

    const auto networks = client->scanForNetworks("wlan0");
    ASSERT_TRUE(networks);
    ASSERT_EQ(networks->size(), 2u);
    EXPECT_EQ((*networks)[1].ssid, "Cafe");
    // 2437 MHz lies in the lower band: (2437 - 2407) / 5 = 6.
    EXPECT_EQ((*networks)[1].wlanChannel.channelNumber, 6);
    // eth0 exists in the fake but is not a wireless device, so there is no list at all, as opposed
    // to an empty one.
    EXPECT_FALSE(client->scanForNetworks("eth0"));

    EXPECT_EQ(client->savedPassword("Home"), "home secret");
    EXPECT_FALSE(client->savedPassword("Cafe"));
}

// Only an activated connection is a success, the password goes through exactly as given, and a
// new profile that did not come up is not left behind.
TEST_F(NetworkManagerClient, JoinReportsActivationAndPassesThePasswordExactly) {
    Program manager({FAKE_NETWORKMANAGER, " se same! "});
    ASSERT_EQ(manager.line(), "ready");
    auto client = makeNetworkManagerClient();
    const auto networks = client->scanForNetworks("wlan0");
    ASSERT_TRUE(networks && networks->size() == 2);
    const CWNetwork cafe = (*networks)[1];

    // Only the trailing space is missing, so a client that trimmed passwords would fail one of the
    // two joins. The brackets in the fake's lines make such spaces visible.
    const JoinResult wrong = client->associate("wlan0", cafe, " se same!");
    EXPECT_FALSE(wrong.activated);
    EXPECT_FALSE(wrong.message.empty());
    EXPECT_EQ(manager.line(), "join Cafe [ se same!] /org/freedesktop/NetworkManager/AccessPoint/2");
    EXPECT_EQ(manager.line(), "delete /org/freedesktop/NetworkManager/Settings/9");

    EXPECT_TRUE(client->associate("wlan0", cafe, " se same! ").activated);
    // The next line read is the "activate" one, which also proves that the successful join deleted
    // no profile.
    EXPECT_EQ(manager.line(), "join Cafe [ se same! ] /org/freedesktop/NetworkManager/AccessPoint/2");

    // A saved network without a typed password comes up with the password the system keeps.
    EXPECT_TRUE(client->associate("wlan0", (*networks)[0], "").activated);
    EXPECT_EQ(manager.line(), "activate /org/freedesktop/NetworkManager/Settings/1");
}

TEST(KernelNetwork, RouteAndNeighbourTables) {
    // Addresses are hexadecimal with the bytes reversed: 0101A8C0 reads C0.A8.01.01 from its end,
    // 192.168.1.1. The first row is the local subnet and must be passed over for the one with
    // destination zero.
    const std::string route =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "wlan0\t0001A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n"
        "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n";
    const auto found = KernelNetwork::parseDefaultRoute(route);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->interfaceName, "wlan0");
    EXPECT_EQ(found->gateway, "192.168.1.1");

    const std::string arp =
        "IP address       HW type     Flags       HW address            Mask     Device\n"
        "192.168.1.1      0x1         0x2         aa:bb:cc:dd:ee:01     *        wlan0\n"
        "192.168.1.9      0x1         0x0         00:00:00:00:00:00     *        wlan0\n";
    // An entry with flags 0x0 has no resolved address yet; it stays in the list, marked
    // incomplete.
    const auto neighbours = KernelNetwork::parseNeighbours(arp);
    ASSERT_EQ(neighbours.size(), 2u);
    EXPECT_TRUE(neighbours[0].complete);
    EXPECT_EQ(neighbours[0].hardwareAddress, "aa:bb:cc:dd:ee:01");
    EXPECT_FALSE(neighbours[1].complete);
}

}  // namespace
