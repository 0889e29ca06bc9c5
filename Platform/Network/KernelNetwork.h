#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class AddressFamily { ipv4, ipv6 };

// One address of one interface, as the kernel lists it.
struct InterfaceAddress {
    std::string interfaceName;
    AddressFamily family = AddressFamily::ipv4;
    std::string address;  // numeric text; an IPv6 link-local one carries its "%<interface>" scope
    std::optional<std::string> netmask;    // numeric text
    std::optional<std::string> broadcast;  // IPv4 only
    bool up = false;
    bool running = false;
    bool loopback = false;
};

struct DefaultRoute {
    std::string interfaceName;
    std::string gateway;  // dotted IPv4 text
};

// One entry of the kernel's IPv4 neighbour table.
struct Neighbour {
    std::string address;          // dotted IPv4 text
    std::string hardwareAddress;  // as the kernel prints it, lower case with colons
    std::string interfaceName;
    bool complete = false;  // the hardware address is known
};

// The kernel's addresses, routes and neighbours, read in process. Route and neighbour tables come
// from <Locations::systemPath("/proc/net/...")>, so a redirected root serves fixture files.
namespace KernelNetwork {

std::vector<InterfaceAddress> interfaceAddresses();
// The first default IPv4 route (destination 0.0.0.0, mask 0) of /proc/net/route.
std::optional<DefaultRoute> defaultRoute();
std::vector<Neighbour> neighbours();

// Parsers of the two tables' text, for tests on fixtures.
std::optional<DefaultRoute> parseDefaultRoute(const std::string& procNetRoute);
std::vector<Neighbour> parseNeighbours(const std::string& procNetArp);

// Tests replace the address list (null: the kernel's again).
void setInterfaceAddressSource(std::function<std::vector<InterfaceAddress>()> source);

}  // namespace KernelNetwork

}  // namespace platform
