/*
 * Finds character boundaries in UTF-8 bytes and searches text without regard to case.
 * characterLength is the strict check that lowerCased relies on to split and decode its input.
 * containsIgnoringCase then compares code points, not bytes.
 */
#include "Platform/Foundation/Utf8.h"

#include <algorithm>
#include <locale>

namespace platform::utf8 {

namespace {

// The characters of `bytes` in lower case; a byte that begins no character stands for itself, as a
// value no character has (a surrogate's).
std::u32string lowerCased(std::string_view bytes) {
    // Unicode's own case mapping, the same whatever locale the user runs under.
    static const std::locale unicode("C.UTF-8");
    const auto& ctype = std::use_facet<std::ctype<wchar_t>>(unicode);
    std::u32string lowered;
    lowered.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = characterLength(bytes.substr(at));
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (length == 0) {
            // `lead` is at least 0x80 here, giving 0xDC80 to 0xDCFF. characterLength refuses
            // encoded surrogates, so no real character collides with these.
            lowered.push_back(0xDC00 | lead);
            ++at;
            continue;
        }
        // The mask strips the lead's length bits. "É" is C3 89: 0xC3 & 0x1F is 3, and (3 << 6) | 9
        // is 0xC9, lowered to 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(bytes[at + k]) & 0x3F);
        lowered.push_back(static_cast<char32_t>(ctype.tolower(static_cast<wchar_t>(code))));
        at += length;
    }
    return lowered;
}

}  // namespace

std::size_t characterLength(std::string_view bytes) {
    if (bytes.empty()) return 0;
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Narrower second bytes shut out overlong forms after E0 and F0, surrogates after ED, and
        // values past U+10FFFF after F4.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before byte(1) and the loop, which would otherwise read past the end.
    if (length > bytes.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    return length;
}

std::size_t wholeCharactersEnd(std::string_view bytes) {
    // Three bytes back are enough: a cut character has at most three of its four bytes.
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, bytes.size()); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;
        // Judged by the lead byte alone, without validation. For "a" E2 82, E2 is found at back 2
        // and wants 3, so the result is 1.
        const std::size_t wanted = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return wanted > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

bool containsIgnoringCase(std::string_view text, std::string_view word) {
    // An empty word is found at position 0, even in empty text.
    return lowerCased(text).find(lowerCased(word)) != std::u32string::npos;
}

}  // namespace platform::utf8
