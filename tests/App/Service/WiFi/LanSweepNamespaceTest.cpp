#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "App/Service/WiFi/WiFiInfo.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "WiFiWorld.h"

namespace {

bool ip(const std::vector<std::string>& arguments) {
    return platform::Process::runProgram("ip", arguments).succeeded();
}

// In a network namespace of its own: a bridge holding this machine's 10.77.0.1/29 and two peer
// namespaces as hosts (10.77.0.2, 10.77.0.3); then the real sweep. Answers the hosts found, or
// "skip" when the namespaces cannot be made.
std::string sweepInsideNamespace(const std::vector<std::string>& peers) {
    if (::unshare(CLONE_NEWNET) != 0) return "skip";
    bool made = ip({"link", "set", "lo", "up"}) && ip({"link", "add", "swpbr", "type", "bridge"}) &&
                ip({"addr", "add", "10.77.0.1/29", "broadcast", "10.77.0.7", "dev", "swpbr"}) &&
                ip({"link", "set", "swpbr", "up"});
    for (std::size_t i = 0; made && i < peers.size(); ++i) {
        const std::string veth = "swpv" + std::to_string(i), address = "10.77.0." + std::to_string(i + 2) + "/29";
        made = ip({"netns", "add", peers[i]}) &&
               ip({"link", "add", veth, "type", "veth", "peer", "name", "eth0", "netns", peers[i]}) &&
               ip({"link", "set", veth, "master", "swpbr", "up"}) &&
               ip({"-n", peers[i], "addr", "add", address, "dev", "eth0"}) &&
               ip({"-n", peers[i], "link", "set", "eth0", "up"});
    }
    if (!made || !ip({"route", "add", "default", "via", "10.77.0.2"})) return "skip";

    platform::WirelessClient::setShared(std::make_shared<wifitest::FakeWirelessClient>());
    std::vector<std::string> hosts = sweepora::WiFiInfo::getSameNetworkSegment();
    std::ranges::sort(hosts);
    std::string answer;
    for (const std::string& host : hosts) answer += host + " ";
    return answer;
}

TEST(LanSweepNamespace, FindsThePeersOfItsOwnSubnet) {
    if (::geteuid() != 0) GTEST_SKIP() << "namespaces need root";
    if (!platform::ProgramPaths::pathFor("nmap") || !platform::ProgramPaths::pathFor("ip"))
        GTEST_SKIP() << "nmap or ip is not installed";
    const std::string tag = std::to_string(::getpid());
    const std::vector<std::string> peers{"swp" + tag + "a", "swp" + tag + "b"};

    int result[2];
    ASSERT_EQ(::pipe(result), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(result[0]);
        const std::string answer = sweepInsideNamespace(peers);
        (void)!::write(result[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(result[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; (n = ::read(result[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    ::close(result[0]);
    ::waitpid(child, nullptr, 0);
    for (const std::string& peer : peers) ip({"netns", "del", peer});

    if (answer == "skip") GTEST_SKIP() << "network namespaces cannot be made here";
    EXPECT_EQ(answer, "10.77.0.2 10.77.0.3 ");
}

}  // namespace
