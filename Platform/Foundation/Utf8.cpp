#include "Platform/Foundation/Utf8.h"

#include <langinfo.h>
#include <locale.h>
#include <algorithm>
#include <cstring>
#include <cwctype>

namespace platform::utf8 {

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
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (length > bytes.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    return length;
}

std::size_t wholeCharactersEnd(std::string_view bytes) {
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, bytes.size()); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;
        const std::size_t wanted = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return wanted > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

namespace {

// The character tables small letters are taken from; none when not even C.UTF-8 is installed.
locale_t caseTables() {
    static const locale_t tables = [] {
        if (locale_t user = newlocale(LC_CTYPE_MASK, "", nullptr)) {
            if (std::strcmp(nl_langinfo_l(CODESET, user), "UTF-8") == 0) return user;
            freelocale(user);
        }
        return newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    }();
    return tables;
}

char32_t decoded(std::string_view bytes, std::size_t length) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    char32_t code = length == 2 ? byte(0) & 0x1F : length == 3 ? byte(0) & 0x0F : byte(0) & 0x07;
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (byte(k) & 0x3F);
    return code;
}

}  // namespace

void append(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string lowercased(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const locale_t tables = caseTables();
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) < 0x80) {
            out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            ++at;
            continue;
        }
        const std::size_t length = characterLength(text.substr(at));
        if (length == 0 || !tables) {
            out += text.substr(at, std::max<std::size_t>(length, 1));
            at += std::max<std::size_t>(length, 1);
            continue;
        }
        const char32_t code = decoded(text.substr(at), length);
        const auto lower = static_cast<char32_t>(towlower_l(static_cast<wint_t>(code), tables));
        // A small letter outside the range of well-formed characters would be no character at all.
        append(out, lower < 0x110000 && (lower < 0xD800 || lower > 0xDFFF) ? lower : code);
        at += length;
    }
    return out;
}

}  // namespace platform::utf8
