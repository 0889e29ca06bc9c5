#pragma once
#include <string>

namespace sweepora {

// One neighbour of the local network.
struct IPHost {
    std::string ip;    // dotted IPv4, no parentheses
    std::string name;  // host name, or the hardware address with two digits a part
    bool operator==(const IPHost&) const = default;
};

}  // namespace sweepora
