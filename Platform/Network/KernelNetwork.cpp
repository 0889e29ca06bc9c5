#include "Platform/Network/KernelNetwork.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <sstream>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"

namespace platform::KernelNetwork {

namespace {

std::mutex sourceMutex;
std::function<std::vector<InterfaceAddress>()> addressSource;

std::optional<std::string> numericHost(const sockaddr* address) {
    if (!address) return std::nullopt;
    const socklen_t length = address->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    char host[NI_MAXHOST] = {};
    if (getnameinfo(address, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) return std::nullopt;
    return std::string(host);
}

std::vector<InterfaceAddress> kernelAddresses() {
    std::vector<InterfaceAddress> list;
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return list;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        std::optional<std::string> address = numericHost(entry->ifa_addr);
        if (!address) continue;
        InterfaceAddress item;
        item.interfaceName = entry->ifa_name ? entry->ifa_name : "";
        item.family = family == AF_INET ? AddressFamily::ipv4 : AddressFamily::ipv6;
        item.address = *address;
        if (entry->ifa_netmask) {
            // The kernel leaves the mask's family unset on some interfaces.
            sockaddr_storage mask{};
            const std::size_t length = family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
            std::memcpy(&mask, entry->ifa_netmask, length);
            mask.ss_family = static_cast<sa_family_t>(family);
            item.netmask = numericHost(reinterpret_cast<const sockaddr*>(&mask));
        }
        if (family == AF_INET && (entry->ifa_flags & IFF_BROADCAST) && entry->ifa_broadaddr)
            item.broadcast = numericHost(entry->ifa_broadaddr);
        item.up = entry->ifa_flags & IFF_UP;
        item.running = entry->ifa_flags & IFF_RUNNING;
        item.loopback = entry->ifa_flags & IFF_LOOPBACK;
        list.push_back(std::move(item));
    }
    freeifaddrs(first);
    return list;
}

// /proc/net/route keeps addresses as the host-order hexadecimal of the network-order value.
std::optional<std::string> routeAddress(const std::string& hex) {
    std::uint32_t value = 0;
    try {
        std::size_t used = 0;
        value = static_cast<std::uint32_t>(std::stoul(hex, &used, 16));
        if (used != hex.size()) return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
    in_addr address{};
    address.s_addr = value;
    char text[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, &address, text, sizeof text)) return std::nullopt;
    return std::string(text);
}

}  // namespace

std::vector<InterfaceAddress> interfaceAddresses() {
    std::function<std::vector<InterfaceAddress>()> source;
    {
        std::lock_guard lock(sourceMutex);
        source = addressSource;
    }
    return source ? source() : kernelAddresses();
}

void setInterfaceAddressSource(std::function<std::vector<InterfaceAddress>()> source) {
    std::lock_guard lock(sourceMutex);
    addressSource = std::move(source);
}

std::optional<DefaultRoute> parseDefaultRoute(const std::string& procNetRoute) {
    std::istringstream lines(procNetRoute);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name, destination, gateway, flags, refCount, use, metric, mask;
        if (!(fields >> name >> destination >> gateway >> flags >> refCount >> use >> metric >> mask)) continue;
        constexpr unsigned routeUp = 0x1, routeGateway = 0x2;
        unsigned flagBits = 0;
        try {
            flagBits = static_cast<unsigned>(std::stoul(flags, nullptr, 16));
        } catch (...) {
            continue;
        }
        if (destination != "00000000" || mask != "00000000" || (flagBits & (routeUp | routeGateway)) != (routeUp | routeGateway))
            continue;
        if (std::optional<std::string> address = routeAddress(gateway)) return DefaultRoute{name, *address};
    }
    return std::nullopt;
}

std::vector<Neighbour> parseNeighbours(const std::string& procNetArp) {
    std::vector<Neighbour> list;
    std::istringstream lines(procNetArp);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string address, type, flags, hardware, mask, device;
        if (!(fields >> address >> type >> flags >> hardware >> mask >> device)) continue;
        unsigned flagBits = 0;
        try {
            flagBits = static_cast<unsigned>(std::stoul(flags, nullptr, 16));
        } catch (...) {
            continue;
        }
        constexpr unsigned complete = 0x2;  // ATF_COM
        list.push_back({address, hardware, device, (flagBits & complete) != 0});
    }
    return list;
}

std::optional<DefaultRoute> defaultRoute() {
    std::optional<std::string> text = FileManager::contentsOfFile(Locations::systemPath("/proc/net/route"));
    return text ? parseDefaultRoute(*text) : std::nullopt;
}

std::vector<Neighbour> neighbours() {
    std::optional<std::string> text = FileManager::contentsOfFile(Locations::systemPath("/proc/net/arp"));
    return text ? parseNeighbours(*text) : std::vector<Neighbour>{};
}

}  // namespace platform::KernelNetwork
