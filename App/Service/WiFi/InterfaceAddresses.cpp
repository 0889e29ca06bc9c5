/*
 * Answers which network interface is in use and what its address, netmask and gateway are. The
 * interface questions go through an ordered list of candidate names, wireless first, checked
 * against the kernel's address list. The gateway is written into a small text listing and parsed
 * back out of it. Nothing is cached, so two calls may see different network states.
 */
#include "App/Service/WiFi/InterfaceAddresses.h"

#include <vector>

#include "Platform/Network/KernelNetwork.h"
#include "Platform/Network/Wireless.h"

namespace sweepora::InterfaceAddresses {

using platform::AddressFamily;
using platform::InterfaceAddress;

namespace {

// The wireless interface the system uses, then the interface of the default route.
std::vector<std::string> candidates() {
    // Holds zero to two names. Both may be the same when the default route runs over the wireless
    // interface; the searches then merely look it up twice.
    std::vector<std::string> names;
    if (auto wireless = platform::WirelessClient::shared()->defaultInterface(); wireless && wireless->interfaceName)
        names.push_back(*wireless->interfaceName);
    if (auto route = platform::KernelNetwork::defaultRoute()) names.push_back(route->interfaceName);
    return names;
}

// The result points into `list`, which must outlive it. Entries without a netmask are passed over,
// so callers may read the netmask unchecked.
const InterfaceAddress* firstIPv4(const std::vector<InterfaceAddress>& list, const std::string& name) {
    for (const InterfaceAddress& entry : list)
        if (entry.interfaceName == name && entry.family == AddressFamily::ipv4 && entry.netmask) return &entry;
    return nullptr;
}

}  // namespace

// Prefers a candidate that has an IPv4 address. If none has, the first candidate is still named,
// and the result is empty only when there are no candidates.
std::string primaryInterface() {
    const std::vector<std::string> names = candidates();
    const std::vector<InterfaceAddress> list = platform::KernelNetwork::interfaceAddresses();
    for (const std::string& name : names)
        if (firstIPv4(list, name)) return name;
    return names.empty() ? std::string() : names.front();
}

// Address and netmask come from the same entry, so they belong together. Wireless without IPv4
// gives way to the default route's interface.
std::optional<IPv4Interface> ipv4Interface() {
    const std::vector<InterfaceAddress> list = platform::KernelNetwork::interfaceAddresses();
    for (const std::string& name : candidates())
        if (const InterfaceAddress* entry = firstIPv4(list, name))
            return IPv4Interface{name, entry->address, *entry->netmask};
    return std::nullopt;
}

// Without IPv4 it falls back to the last address listed for the primary interface, whatever its
// family.
std::optional<std::string> ipAddress() {
    if (auto ipv4 = ipv4Interface()) return ipv4->address;
    const std::string name = primaryInterface();
    std::optional<std::string> last;
    for (const InterfaceAddress& entry : platform::KernelNetwork::interfaceAddresses())
        if (!name.empty() && entry.interfaceName == name) last = entry.address;
    return last;
}

std::string routeListing() {
    const auto route = platform::KernelNetwork::defaultRoute();
    if (!route) return {};
    return "    gateway: " + route->gateway + "\n  interface: " + route->interfaceName + "\n";
}

// Takes the text between the first and second colon of the first line containing "gateway". The
// space after the colon is kept: "gateway: X" gives " X". If that line has no colon, later lines
// are not tried.
std::optional<std::string> gatewayFromListing(const std::string& listing) {
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        // A last line without a line break is still read to its end.
        if (end == std::string::npos) end = listing.size();
        const std::string line = listing.substr(start, end - start);
        if (line.find("gateway") != std::string::npos) {
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) return std::nullopt;
            const std::size_t next = line.find(':', colon + 1);
            return line.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::string> gateway() { return gatewayFromListing(routeListing()); }

// Unlike ipAddress, this has no fallback: without an IPv4 entry there is no netmask.
std::optional<std::string> subway() {
    if (auto ipv4 = ipv4Interface()) return ipv4->netmask;
    return std::nullopt;
}

}  // namespace sweepora::InterfaceAddresses
