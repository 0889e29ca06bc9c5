#pragma once
// Bytes as lowercase hexadecimal text, two digits a byte, the high one first.
#include <cstddef>
#include <string>

namespace platform {

inline std::string hexText(const unsigned char* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0xf]);
    }
    return text;
}

}  // namespace platform
