/*
 * Checks names for valid UTF-8 and cuts a path down to the name of its last item. The check steps
 * through the bytes one sequence at a time and fails at the first position where no valid one
 * starts.
 */
#include "Tools/CreateRAR/Writer/EntryNames.h"

#include <cstdint>

namespace sweepora::rar {
namespace {

// The length of the valid UTF-8 sequence at `text[at]`, or 0 when none starts there.
std::size_t validSequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length;
    std::uint32_t value;
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only begin overlong forms, so
    // leads start at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, value = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, value = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, value = lead & 0x07;
    else
        return 0;
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // The bytes E0 80 AF have the right shape but give 0x2F, below 0x800, so they are refused as a
    // longer spelling of "/".
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return overlong || surrogate || value > 0x10FFFF ? 0 : length;
}

}  // namespace

bool isUtf8(std::string_view unixName) {
    for (std::size_t at = 0; at < unixName.size();) {
        const std::size_t length = validSequence(unixName, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// Trailing slashes go first, so "a/b//" gives "b". The loop leaves one character, so "/" survives
// it, and the empty text after that slash gives nothing.
std::optional<std::string> lastComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

}  // namespace sweepora::rar
