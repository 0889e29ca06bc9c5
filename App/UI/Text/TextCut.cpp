#include "App/UI/Text/TextCut.h"

#include <utility>

namespace sweepora::TextCut {

namespace {

// Bytes and UTF-16 units of the character that starts at `at`; a malformed sequence is one byte.
std::pair<std::size_t, std::size_t> characterAt(const std::string& text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 1;
    if (at + length > text.size()) return {1, 1};
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) >> 6) != 0x2) return {1, 1};
    return {length, length == 4 ? 2 : 1};
}

}  // namespace

std::string shortened(const std::string& text, std::size_t units) {
    std::size_t bytes = 0;
    std::size_t counted = 0;
    while (bytes < text.size()) {
        const auto [length, width] = characterAt(text, bytes);
        if (counted + width > units) return text.substr(0, bytes) + "...";
        counted += width;
        bytes += length;
    }
    return text;
}

}  // namespace sweepora::TextCut
