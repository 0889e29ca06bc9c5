#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "App/Service/WiFi/IPHost.h"
#include "App/Service/WiFi/LanSweepNotice.h"

namespace sweepora {

// The scanner's invocation: program and its arguments, started directly (never through a shell).
struct SweepInvocation {
    // The name the program paths know ("nmap"): the system's package provides the scanner, none is
    // bundled.
    std::string program;
    std::vector<std::string> arguments;
    bool operator==(const SweepInvocation&) const = default;
};

struct LanSweep {
    std::vector<IPHost> hosts;
    std::vector<SweepNotice> notices;
};

// The LAN host sweep: a ping sweep of this machine's own IPv4 subnet with the network scanner,
// then the kernel's neighbour table. The interface list and the neighbour table are read in
// process and rendered in the listing formats the parsers below read: many Linux systems ship
// neither the interface tool nor the ARP tool, and the kernel gives both tables directly. Its
// neighbour table holds no host names, so a host is named by its hardware address.
class Tools {
public:
    // The largest subnet swept is a /22 (1,024 addresses): a /16 would hold the speed page on 65,536
    // addresses for many minutes.
    static constexpr int widestPrefix = 22;

    // Netmasks of the broadcast-capable IPv4 addresses ("0xffffff00"), one per address, then an
    // empty text.
    static std::vector<std::string> getMasks();
    // "0xffffff00" -> "/24"; blanks and line breaks around it are ignored; nothing for a mask that
    // is not contiguous or not in lower-case hexadecimal.
    static std::optional<std::string> convertBitmask(std::string_view mask);
    // The sweep of the first broadcast-capable IPv4 address's subnet, clamped to its own /22;
    // nothing when there is no such address.
    static std::optional<SweepInvocation> getCMD();
    // The hosts of the neighbour table after a sweep.
    static std::vector<IPHost> scanMyLan();
    // The same with what the sweep has to tell. At most one sweep runs at a time; the scanner is
    // stopped at the deadline, so a scanner that hangs cannot hold its caller for ever.
    static LanSweep sweepMyLan();

    static std::chrono::milliseconds sweepDeadline();
    static void setSweepDeadline(std::chrono::milliseconds deadline);  // tests

    // Listings and their parsers.
    // "<interface> inet <address> netmask 0x<mask> broadcast <broadcast>" per broadcast-capable IPv4
    // address, as the interface tool prints its lines.
    static std::string interfaceListing();
    // The field (1-based, blank-separated) of every line that mentions "broadcast", then an empty
    // text.
    static std::vector<std::string> broadcastFields(std::string_view listing, std::size_t field);
    // "(<ip>)---<name or ?>---<hardware address>" per complete neighbour.
    static std::string neighbourListing();
    static std::vector<IPHost> hostsFromListing(std::string_view listing);
    // The target of a sweep: "<address>/<prefix>", clamped to "<address's /22 network>/22".
    static std::string sweepTarget(const std::string& address, const std::string& mask, bool* clamped);
};

}  // namespace sweepora
