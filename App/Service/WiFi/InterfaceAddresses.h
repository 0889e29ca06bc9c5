#pragma once
#include <optional>
#include <string>

namespace sweepora::InterfaceAddresses {

// The interface whose addresses the WiFi pages show: the wireless interface the system uses
// (WirelessClient::defaultInterface), else the interface of the default route; empty when neither.
// Linux names its interfaces by their hardware (wlan0, wlp2s0, enp3s0): no fixed name reaches the
// wireless one.
std::string primaryInterface();

// The first IPv4 address of that interface, with its netmask: both come from one kernel entry.
struct IPv4Interface {
    std::string interfaceName;
    std::string address;  // dotted
    std::string netmask;  // dotted
};
std::optional<IPv4Interface> ipv4Interface();

// The address of the primary interface: its IPv4 address, else its last IPv6 address. The IPv4
// one first, as the neighbours of the subnet are counted against it, and an IPv6 address listed
// after it would count none.
std::optional<std::string> ipAddress();
// The default route's gateway, as the route listing's "gateway:" line gives it (a blank first).
std::optional<std::string> gateway();
// The primary interface's IPv4 netmask, dotted ("255.255.255.0").
std::optional<std::string> subway();

// The route listing's text ("   gateway: 10.0.0.1\n  interface: wlan0\n") from the kernel, and its
// parser: Linux has no routing tool that prints the default route so.
std::string routeListing();
std::optional<std::string> gatewayFromListing(const std::string& listing);

}  // namespace sweepora::InterfaceAddresses
