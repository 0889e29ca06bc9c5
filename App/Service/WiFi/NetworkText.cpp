#include "App/Service/WiFi/NetworkText.h"

#include <charconv>

namespace sweepora::networktext {

std::optional<std::uint32_t> parseIPv4(std::string_view text) {
    std::uint32_t value = 0;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at == end || *at != '.') return std::nullopt;
            ++at;
        }
        unsigned number = 0;
        const auto [next, error] = std::from_chars(at, end, number);
        if (error != std::errc() || next == at || next - at > 3 || number > 255) return std::nullopt;
        value = value << 8 | number;
        at = next;
    }
    return at == end ? std::optional<std::uint32_t>(value) : std::nullopt;
}

std::string dotted(std::uint32_t value) {
    return std::to_string(value >> 24) + "." + std::to_string(value >> 16 & 0xff) + "." +
           std::to_string(value >> 8 & 0xff) + "." + std::to_string(value & 0xff);
}

std::uint32_t prefixMask(int prefix) { return prefix <= 0 ? 0 : prefix >= 32 ? 0xffffffffu : ~(0xffffffffu >> prefix); }

std::string hexMask(std::uint32_t mask) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) text += digits[mask >> shift & 0xf];
    return text;
}

}  // namespace sweepora::networktext
