/*
 * Builds, parses and takes apart URLs that are held as encoded pieces. Raw bytes enter through
 * encodePath and parsed text enters unchanged once isValidText has passed it, so the stored pieces
 * are encoded either way. Readers of the path and host decode on the way out, while the editing
 * methods copy the URL and change only its encoded path. absoluteString joins the pieces again,
 * and equality and hashing rest on that text.
 */
#include "Platform/Foundation/URL.h"

#include "Platform/Foundation/Path.h"

namespace platform {

namespace {

bool isAlpha(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isHex(unsigned char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Needs a byte isHex accepts. Setting bit 0x20 folds upper case to lower, so 'B' (0x42) becomes
// 'b' (0x62) and gives 11.
int hexValue(unsigned char c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

bool isUnreserved(unsigned char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(unsigned char c) {
    switch (c) {
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';': case '=':
        return true;
    default:
        return false;
    }
}
// Bytes a path may hold unescaped.
bool isPathChar(unsigned char c) { return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '/'; }
// Bytes a URL text may hold at all (outside escapes).
bool isURLChar(unsigned char c) {
    return isPathChar(c) || c == '?' || c == '#' || c == '[' || c == ']' || c == '%';
}

// '%' is no path character, so a literal "%2F" becomes "%252F" and decodes back to "%2F", not to a
// slash. '?' and '#' are escaped too, or the path would run into a query or fragment.
std::string encodePath(std::string_view bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    // The byte must be unsigned: as a negative char, c >> 4 would index before the digits. 0xC3
    // gives "%C3".
    for (unsigned char c : bytes) {
        if (isPathChar(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0xF];
        }
    }
    return out;
}

// Lenient, unlike percentDecoded: a '%' without two hexadecimal digits stays as it is. It makes
// one pass, so "%2541" gives "%41", not "A".
std::string decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = text[i];
        if (c == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Runs over the whole text before fromString splits it. An escape holds none of the delimiters, so
// no later cut can break one.
bool isValidText(std::string_view text) {
    bool sawFragment = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = text[i];
        if (!isURLChar(c)) return false;
        if (c == '%' && (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))) return false;
        if (c == '#') {
            if (sawFragment) return false;
            sawFragment = true;
        }
    }
    return true;
}

}  // namespace

URL::URL() : scheme_("file") {}

std::optional<std::string> URL::percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return std::nullopt;
        out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
        i += 2;
    }
    return out;
}

URL URL::fileURLWithPath(std::string_view path) {
    URL url;
    // An absolute path gets the empty authority ("file:///a"); a relative one none ("file:a").
    if (!path.empty() && path.front() == '/') url.authority_ = std::string();
    url.encodedPath_ = encodePath(path);
    return url;
}

std::optional<URL> URL::fromString(std::string_view text) {
    if (text.empty() || !isValidText(text)) return std::nullopt;
    URL url;
    // The constructor set "file"; left there, a relative reference would pass for a file URL.
    url.scheme_.clear();

    // A colon ends a scheme only when it comes before any '/', '?' or '#': "a/b:c" is a relative
    // path, while ":x" and "1a:b" are refused.
    std::size_t colon = text.find_first_of(":/?#");
    if (colon != std::string_view::npos && text[colon] == ':') {
        std::string_view scheme = text.substr(0, colon);
        if (scheme.empty() || !isAlpha(scheme[0])) return std::nullopt;
        for (unsigned char c : scheme)
            if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
        for (char c : scheme) url.scheme_ += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        text.remove_prefix(colon + 1);
    }

    if (text.starts_with("//")) {
        text.remove_prefix(2);
        std::size_t end = text.find_first_of("/?#");
        url.authority_ = std::string(text.substr(0, end));
        // remove_prefix must not pass the end, so npos is turned into the remaining size.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }

    // The fragment goes first because a '?' after '#' belongs to it: "a#b?c" has the fragment
    // "b?c" and no query.
    std::size_t hash = text.find('#');
    if (hash != std::string_view::npos) {
        url.fragment_ = std::string(text.substr(hash + 1));
        text = text.substr(0, hash);
    }
    std::size_t question = text.find('?');
    if (question != std::string_view::npos) {
        url.query_ = std::string(text.substr(question + 1));
        text = text.substr(0, question);
    }
    url.encodedPath_ = std::string(text);
    return url;
}

// User information and port are cut off before decoding, so an escaped '@' or ':' is not taken for
// a delimiter.
std::string URL::host() const {
    if (!authority_) return {};
    std::string_view hostPart = *authority_;
    if (std::size_t at = hostPart.rfind('@'); at != std::string_view::npos) hostPart.remove_prefix(at + 1);
    // Colons inside brackets belong to an IPv6 address: "[::1]:80" loses ":80", while "[::1]"
    // stays whole. The brackets are kept.
    std::size_t bracket = hostPart.rfind(']');
    std::size_t colon = hostPart.rfind(':');
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket))
        hostPart = hostPart.substr(0, colon);
    return decode(hostPart);
}

std::string URL::path() const { return decode(encodedPath_); }

// Tests whether a piece is present, not whether it is empty: "a?" keeps its '?', and an empty
// authority still writes "//".
std::string URL::absoluteString() const {
    std::string out;
    if (!scheme_.empty()) out += scheme_ + ":";
    if (authority_) out += "//" + *authority_;
    out += encodedPath_;
    if (query_) out += "?" + *query_;
    if (fragment_) out += "#" + *fragment_;
    return out;
}

// '.' and '/' are never escaped, so component rules applied to the encoded path agree with the
// decoded one, and escapes the text already had are kept as they were.
std::string URL::lastPathComponent() const { return decode(path::lastComponent(encodedPath_)); }

std::string URL::pathExtension() const { return decode(path::extension(encodedPath_)); }

// A '/' in `component` is not escaped, so "a/b" adds two levels. Query and fragment are carried
// over with the copy.
URL URL::appendingPathComponent(std::string_view component) const {
    URL url = *this;
    url.encodedPath_ = encodedPath_.empty() ? encodePath(component) : path::join(encodedPath_, encodePath(component));
    return url;
}

URL URL::deletingLastPathComponent() const {
    URL url = *this;
    url.encodedPath_ = path::deletingLastComponent(encodedPath_);
    return url;
}

URL URL::deletingPathExtension() const {
    URL url = *this;
    url.encodedPath_ = path::deletingExtension(encodedPath_);
    return url;
}

bool URL::operator==(const URL& other) const { return absoluteString() == other.absoluteString(); }

// Must hash the same text operator== compares, or equal URLs could land in different buckets.
std::size_t URL::hash() const { return std::hash<std::string>()(absoluteString()); }

}  // namespace platform
