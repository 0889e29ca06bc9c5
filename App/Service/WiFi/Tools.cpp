#include "App/Service/WiFi/Tools.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <sstream>

#include "App/Service/WiFi/InterfaceAddresses.h"
#include "App/Service/WiFi/NetworkText.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Network/KernelNetwork.h"

namespace sweepora {

namespace {

std::mutex deadlineMutex;
std::chrono::milliseconds deadlineValue{std::chrono::minutes(2)};
std::atomic<bool> sweepRunning{false};

// Pieces of `text` split at every `separator`, empty pieces kept.
std::vector<std::string> pieces(std::string_view text, std::string_view separator) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size())
        result.emplace_back(text.substr(start, at - start));
    result.emplace_back(text.substr(start));
    return result;
}

std::string removeAll(std::string text, std::string_view characters) {
    std::erase_if(text, [&](char c) { return characters.find(c) != std::string_view::npos; });
    return text;
}

// A ping sweep ("-sn", the scanner's present name of its ping scan) without name look-ups
// (nothing is sent beyond the subnet). As root the scanner
// would ask for hardware addresses itself, and the kernel keeps no neighbour it did not ask for:
// raw IP packets make the kernel resolve each host, so the neighbour table learns them.
std::vector<std::string> sweepArguments(const std::string& target) { return {"-sn", "-n", "--send-ip", target}; }

}  // namespace

std::chrono::milliseconds Tools::sweepDeadline() {
    std::lock_guard lock(deadlineMutex);
    return deadlineValue;
}

void Tools::setSweepDeadline(std::chrono::milliseconds deadline) {
    std::lock_guard lock(deadlineMutex);
    deadlineValue = deadline;
}

std::string Tools::interfaceListing() {
    // The primary interface's addresses come first: the sweep takes the first line.
    const std::string primary = InterfaceAddresses::primaryInterface();
    std::string first, rest;
    for (const platform::InterfaceAddress& entry : platform::KernelNetwork::interfaceAddresses()) {
        if (entry.family != platform::AddressFamily::ipv4 || !entry.broadcast || !entry.netmask || !entry.up ||
            entry.loopback)
            continue;
        const std::optional<std::uint32_t> mask = networktext::parseIPv4(*entry.netmask);
        if (!mask) continue;
        std::string line = "\tinet " + entry.address + " netmask " + networktext::hexMask(*mask) + " broadcast " +
                           *entry.broadcast + "\n";
        (entry.interfaceName == primary ? first : rest) += line;
    }
    return first + rest;
}

std::vector<std::string> Tools::broadcastFields(std::string_view listing, std::size_t field) {
    std::string output;
    for (const std::string& line : pieces(listing, "\n")) {
        if (line.find("broadcast") == std::string::npos) continue;
        std::istringstream words(line);
        std::string word, chosen;
        for (std::size_t index = 1; words >> word; ++index)
            if (index == field) chosen = word;
        output += chosen + "\n";
    }
    return pieces(output, "\n");
}

std::vector<std::string> Tools::getMasks() { return broadcastFields(interfaceListing(), 4); }

std::optional<std::string> Tools::convertBitmask(std::string_view mask) {
    const std::size_t begin = mask.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return std::nullopt;
    const std::string_view trimmed = mask.substr(begin, mask.find_last_not_of(" \t\r\n") - begin + 1);
    std::map<std::string, std::string, std::less<>> table;
    for (int prefix = 0; prefix <= 32; ++prefix)
        table[networktext::hexMask(networktext::prefixMask(prefix))] = "/" + std::to_string(prefix);
    const auto found = table.find(trimmed);
    return found == table.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::string Tools::sweepTarget(const std::string& address, const std::string& mask, bool* clamped) {
    if (clamped) *clamped = false;
    const std::optional<std::string> prefixText = mask.empty() ? std::nullopt : convertBitmask(mask);
    if (!prefixText) return address;
    const int prefix = std::stoi(prefixText->substr(1));
    const std::optional<std::uint32_t> value = networktext::parseIPv4(address);
    if (prefix >= widestPrefix || !value) return address + *prefixText;
    if (clamped) *clamped = true;
    return networktext::dotted(*value & networktext::prefixMask(widestPrefix)) + "/" + std::to_string(widestPrefix);
}

std::optional<SweepInvocation> Tools::getCMD() {
    const std::string listing = interfaceListing();
    const std::vector<std::string> addresses = broadcastFields(listing, 2);
    const std::vector<std::string> masks = broadcastFields(listing, 4);
    if (addresses.front().empty()) return std::nullopt;
    return SweepInvocation{"nmap", sweepArguments(sweepTarget(addresses.front(), masks.front(), nullptr))};
}

std::string Tools::neighbourListing() {
    std::string listing;
    for (const platform::Neighbour& neighbour : platform::KernelNetwork::neighbours())
        if (neighbour.complete) listing += "(" + neighbour.address + ")---?---" + neighbour.hardwareAddress + "\n";
    return listing;
}

std::vector<IPHost> Tools::hostsFromListing(std::string_view listing) {
    std::vector<IPHost> hosts;
    for (const std::string& line : pieces(listing, "\n")) {
        const std::vector<std::string> parts = pieces(line, "---");
        if (parts.size() < 2) continue;
        IPHost host;
        host.ip = removeAll(parts[0], "()\n");
        host.name = parts[1].find('?') != std::string::npos ? (parts.size() > 2 ? parts[2] : "") : parts[1];
        if (host.name.find(':') != std::string::npos) {
            std::string padded;
            for (const std::string& part : pieces(host.name, ":"))
                padded += (padded.empty() ? "" : ":") + (part.size() == 1 ? "0" + part : part);
            host.name = padded;
        }
        if (host.name.find("ff:ff:ff:ff:ff:ff") != std::string::npos || host.ip.starts_with("169.") ||
            host.ip.ends_with(".0") || host.ip.ends_with(".255"))
            continue;
        hosts.push_back(std::move(host));
    }
    return hosts;
}

LanSweep Tools::sweepMyLan() {
    LanSweep sweep;
    if (sweepRunning.exchange(true)) {
        sweep.notices.push_back(SweepNotice::alreadyRunning);
        return sweep;
    }
    struct Release {
        ~Release() { sweepRunning = false; }
    } release;
    const std::string listing = interfaceListing();
    const std::vector<std::string> addresses = broadcastFields(listing, 2);
    const std::vector<std::string> masks = broadcastFields(listing, 4);
    if (addresses.front().empty()) {
        sweep.notices.push_back(SweepNotice::noSubnet);
    } else {
        bool clamped = false;
        const std::string target = sweepTarget(addresses.front(), masks.front(), &clamped);
        if (clamped) sweep.notices.push_back(SweepNotice::clampedTo22);
        platform::ProcessOptions options;
        options.timeout = sweepDeadline();
        const platform::ProcessResult run = platform::Process::runProgram("nmap", sweepArguments(target), options);
        if (run.launchError)
            sweep.notices.push_back(SweepNotice::scannerMissing);
        else if (run.timedOut)
            sweep.notices.push_back(SweepNotice::deadlineReached);
    }
    sweep.hosts = hostsFromListing(neighbourListing());
    return sweep;
}

std::vector<IPHost> Tools::scanMyLan() { return sweepMyLan().hosts; }

}  // namespace sweepora
