#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/System/Sealing.h"

namespace testsupport {

// The passcode is held masked, so that the test itself keeps no clear copy to be found.
inline constexpr unsigned char mask = 0xA5;

inline std::vector<unsigned char> maskedPasscode() {
    std::vector<unsigned char> masked(300);
    for (std::size_t i = 0; i < masked.size(); ++i)
        masked[i] = static_cast<unsigned char>(('!' + (i * 37 + i / 5) % 90) ^ mask);
    return masked;
}

// Whether the unmasked `masked` stands anywhere in this process's readable memory.
inline bool inMemory(const std::vector<unsigned char>& masked) {
    std::ifstream maps("/proc/self/maps");
    const int memory = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    if (memory < 0) return false;
    std::vector<unsigned char> buffer(1 << 20);
    const unsigned char first = masked[0] ^ mask;
    bool found = false;
    for (std::string line; !found && std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range, permissions;
        fields >> range >> permissions;
        if (permissions.empty() || permissions[0] != 'r' || line.find("[vvar") != std::string::npos ||
            line.find("[vsyscall]") != std::string::npos)
            continue;
        const auto dash = range.find('-');
        const auto start = std::stoull(range.substr(0, dash), nullptr, 16);
        const auto end = std::stoull(range.substr(dash + 1), nullptr, 16);
        // A sanitizer's shadow spans terabytes; nothing of ours is kept in a region that large.
        if (end - start > (std::uint64_t{1} << 30)) continue;
        for (auto at = start; !found && at < end; at += buffer.size() - masked.size()) {
            const auto wanted = std::min<std::uint64_t>(buffer.size(), end - at);
            const ssize_t got = ::pread(memory, buffer.data(), wanted, static_cast<off_t>(at));
            if (got <= 0) break;
            for (auto* p = buffer.data(); !found;) {
                p = static_cast<unsigned char*>(std::memchr(p, first, buffer.data() + got - p));
                if (!p || p + masked.size() > buffer.data() + got) break;
                std::size_t same = 1;
                while (same < masked.size() && (p[same] ^ mask) == masked[same]) ++same;
                found = same == masked.size();
                ++p;
            }
            if (static_cast<std::uint64_t>(got) < wanted) break;
        }
    }
    ::close(memory);
    // What was read is itself memory that a later search would find.
    platform::Sealing::wipe(buffer.data(), buffer.size());
    return found;
}

}  // namespace testsupport
