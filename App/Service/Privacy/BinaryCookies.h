#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweepora {

// The binary cookie file of the platform's shared cookie storage ("Cookies.binarycookies"): pages
// of cookies, a checksum and a trailer. A cookie keeps its bytes as read, so writing the file back
// changes nothing but the cookies removed.
struct BinaryCookie {
    std::string domain, name, path;
    double expiry = 0;    // seconds since 2001-01-01
    double creation = 0;  // seconds since 2001-01-01
    std::string bytes;    // the whole cookie record
};

struct BinaryCookies {
    std::vector<std::vector<BinaryCookie>> pages;
    std::string trailer;  // what follows the checksum (footer and settings), kept as it is

    // The largest cookie file read: the storage keeps a few thousand cookies of a few kilobytes.
    static constexpr std::size_t largestFile = 16 << 20;
    // Nothing when the bytes are not a cookie file of this layout (cookies of a page overlapping included).
    static std::optional<BinaryCookies> parse(std::string_view bytes);
    std::string serialize() const;
};

}  // namespace sweepora
