#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include "App/Service/WiFi/Tools.h"
#include "App/Service/WiFi/WiFiInfo.h"
#include "Platform/Foundation/FileManager.h"
#include "WiFiWorld.h"

namespace {

using sweepora::IPHost;
using sweepora::SweepNotice;
using sweepora::Tools;
using wifitest::ipv4;

constexpr const char* arpHeader = "IP address       HW type     Flags       HW address            Mask     Device\n";

std::string arpLine(const std::string& ip, const std::string& flags, const std::string& hardware) {
    return ip + "      0x1         " + flags + "         " + hardware + "     *        wlan0\n";
}

TEST(LanSweep, BitmaskToPrefix) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"0xffffff00", "/24"}, {"  0xffffff00\n", "/24"},    {"0x00000000", "/0"},         {"0xfffffffe", "/31"},
        {"0xffffffff", "/32"}, {"0xFFFFFF00", std::nullopt}, {"0xff00ff00", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [mask, prefix] : cases) EXPECT_EQ(Tools::convertBitmask(mask), prefix) << mask;
}

TEST(LanSweep, NeighbourListingParser) {
    const std::string listing =
        "(192.168.1.10)---?---0:1a:2b:3:4c:5d\n"
        "(192.168.1.250)---printer.lan---aa:bb:cc:dd:ee:ff\n"
        "(192.168.1.255)---?---aa:bb:cc:dd:ee:01\n"
        "(192.168.1.0)---?---aa:bb:cc:dd:ee:02\n"
        "(169.254.3.4)---?---aa:bb:cc:dd:ee:03\n"
        "(10.0.0.9)---?---ff:ff:ff:ff:ff:ff\n"
        "(10.0.0.3)---?---aa:bb:cc:dd:ee:04\n";
    const std::vector<IPHost> expected{
        {"192.168.1.10", "00:1a:2b:03:4c:5d"}, {"192.168.1.250", "printer.lan"}, {"10.0.0.3", "aa:bb:cc:dd:ee:04"}};
    EXPECT_EQ(Tools::hostsFromListing(listing), expected);
    EXPECT_TRUE(Tools::hostsFromListing("").empty());
}

TEST(LanSweep, TargetIsClampedToTheOwn22) {
    bool clamped = false;
    EXPECT_EQ(Tools::sweepTarget("192.168.1.20", "0xffffff00", &clamped), "192.168.1.20/24");
    EXPECT_FALSE(clamped);
    EXPECT_EQ(Tools::sweepTarget("10.20.37.9", "0xffff0000", &clamped), "10.20.36.0/22");
    EXPECT_TRUE(clamped);
    EXPECT_EQ(Tools::sweepTarget("10.20.37.9", "0xfffffc00", &clamped), "10.20.37.9/22");
    EXPECT_FALSE(clamped);
    EXPECT_EQ(Tools::sweepTarget("10.20.37.9", "0xff00ff00", &clamped), "10.20.37.9");
}

TEST(LanSweep, SweepsTheFirstInterfaceThenReadsCompleteNeighbours) {
    wifitest::WiFiWorld world;
    world.wireless->interfaces = {wifitest::wirelessInterface("wlan0")};
    world.setAddresses({ipv4("eth0", "10.9.0.2", "255.255.0.0", "10.9.255.255"),
                        ipv4("wlan0", "192.168.1.5", "255.255.255.0", "192.168.1.255")});
    world.setNeighbours(std::string(arpHeader) + arpLine("192.168.1.1", "0x2", "0:1a:2b:3:4c:5d") +
                        arpLine("192.168.1.7", "0x0", "00:00:00:00:00:00"));
    world.fakeProgram("nmap", "echo \"$@\" > " + world.path() + "/arguments");

    EXPECT_EQ(Tools::getMasks(), (std::vector<std::string>{"0xffffff00", "0xffff0000", ""}));
    const auto sweep = Tools::sweepMyLan();
    EXPECT_TRUE(sweep.notices.empty());
    EXPECT_EQ(sweep.hosts, (std::vector<IPHost>{{"192.168.1.1", "00:1a:2b:03:4c:5d"}}));
    EXPECT_EQ(platform::FileManager::contentsOfFile(world.path() + "/arguments"), "-sn -n --send-ip 192.168.1.5/24\n");
}

TEST(LanSweep, LargeSubnetIsClampedAndSaidSo) {
    wifitest::WiFiWorld world;
    world.setAddresses({ipv4("eth0", "10.9.200.2", "255.255.0.0", "10.9.255.255")});
    world.fakeProgram("nmap", "echo \"$@\" > " + world.path() + "/arguments");
    const auto sweep = Tools::sweepMyLan();
    EXPECT_EQ(sweep.notices, std::vector<SweepNotice>{SweepNotice::clampedTo22});
    EXPECT_EQ(platform::FileManager::contentsOfFile(world.path() + "/arguments"), "-sn -n --send-ip 10.9.200.0/22\n");
}

TEST(LanSweep, ScannerIsStoppedAtTheDeadline) {
    wifitest::WiFiWorld world;
    world.setAddresses({ipv4("eth0", "10.9.0.2", "255.255.255.0", "10.9.0.255")});
    world.fakeProgram("nmap", "sleep 60");
    const auto saved = Tools::sweepDeadline();
    Tools::setSweepDeadline(std::chrono::milliseconds(200));
    const auto sweep = Tools::sweepMyLan();
    Tools::setSweepDeadline(saved);
    EXPECT_EQ(sweep.notices, std::vector<SweepNotice>{SweepNotice::deadlineReached});
}

TEST(LanSweep, MissingScannerOrSubnetStillListsKnownNeighbours) {
    wifitest::WiFiWorld world;
    world.setNeighbours(std::string(arpHeader) + arpLine("192.168.1.1", "0x2", "aa:bb:cc:dd:ee:01"));
    auto sweep = Tools::sweepMyLan();
    EXPECT_EQ(sweep.notices, std::vector<SweepNotice>{SweepNotice::noSubnet});
    EXPECT_EQ(sweep.hosts.size(), 1u);

    world.setAddresses({ipv4("eth0", "192.168.1.5", "255.255.255.0", "192.168.1.255")});
    platform::ProgramPaths::replace("nmap", world.path() + "/no-such-nmap");
    sweep = Tools::sweepMyLan();
    EXPECT_EQ(sweep.notices, std::vector<SweepNotice>{SweepNotice::scannerMissing});
    EXPECT_EQ(sweep.hosts.size(), 1u);
}

TEST(LanSweep, NeverRunsTwiceAtOnce) {
    wifitest::WiFiWorld world;
    world.setAddresses({ipv4("eth0", "10.9.0.2", "255.255.255.0", "10.9.0.255")});
    const std::string started = world.path() + "/started", go = world.path() + "/go";
    world.fakeProgram("nmap", "touch " + started + "; while [ ! -e " + go + " ]; do sleep 0.02; done");

    std::vector<SweepNotice> firstNotices;
    std::thread first([&] { firstNotices = Tools::sweepMyLan().notices; });
    while (!std::filesystem::exists(started)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A second sweep meanwhile returns at once instead of starting another scanner.
    auto second = std::async(std::launch::async, [] { return Tools::sweepMyLan().notices; });
    const bool returnedAtOnce = second.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    platform::FileManager::writeAtomically(go, "");
    EXPECT_TRUE(returnedAtOnce);
    EXPECT_EQ(second.get(), std::vector<SweepNotice>{SweepNotice::alreadyRunning});
    first.join();
    EXPECT_TRUE(firstNotices.empty());
    EXPECT_TRUE(Tools::sweepMyLan().notices.empty()) << "a sweep that ended lets the next one run";
}

TEST(LanSweep, SameSegmentKeepsOtherHostsOfTheOwnSubnet) {
    struct Case {
        const char* address;
        const char* mask;
        std::vector<std::string> neighbours;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"192.168.1.5",
         "255.255.255.0",
         {"192.168.1.1", "192.168.1.5", "192.168.2.7", "10.0.0.2", "192.168.1.1"},
         {"192.168.1.1"}},
        {"10.1.2.3", "255.255.0.0", {"10.1.200.4", "10.2.0.1"}, {"10.1.200.4"}},
    };
    for (const Case& c : cases) {
        wifitest::WiFiWorld world;
        world.wireless->interfaces = {wifitest::wirelessInterface("wlan0")};
        world.setAddresses({ipv4("docker0", "172.17.0.1", "255.255.0.0", "172.17.255.255"),
                            ipv4("wlan0", c.address, c.mask, "0.0.0.0")});
        std::string table = arpHeader;
        for (const std::string& ip : c.neighbours) table += arpLine(ip, "0x2", "aa:bb:cc:dd:ee:01");
        world.setNeighbours(table);
        world.fakeProgram("nmap", "true");
        EXPECT_EQ(sweepora::WiFiInfo::getSameNetworkSegment(), c.expected) << c.address;
    }
}

TEST(LanSweep, HexHelpers) {
    EXPECT_EQ(sweepora::WiFiInfo::decTohex(168), "A8");
    EXPECT_EQ(sweepora::WiFiInfo::decTohex(0), "0");
    EXPECT_EQ(sweepora::WiFiInfo::hexTodec("ff"), 255);
    EXPECT_EQ(sweepora::WiFiInfo::hexTodec(""), 0);
}

}  // namespace
