#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// IPv4 values and their texts, shared by the sweep and the address readers.
namespace sweepora::networktext {

// "192.168.1.5" -> its value; nothing for anything but four decimal parts of 0 to 255.
std::optional<std::uint32_t> parseIPv4(std::string_view text);
std::string dotted(std::uint32_t value);
// The mask of `prefix` leading one bits (0 to 32).
std::uint32_t prefixMask(int prefix);
// "0xffffff00": as the interface tool prints a netmask.
std::string hexMask(std::uint32_t mask);

}  // namespace sweepora::networktext
