#include "App/Service/Privacy/BinaryCookies.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <cstring>

namespace sweepora {

namespace {

// Page counts and sizes are big-endian; everything inside a page is little-endian.
std::optional<uint32_t> bigEndian(std::string_view bytes, std::size_t at) {
    if (at + 4 > bytes.size()) return std::nullopt;
    auto byte = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::optional<uint32_t> littleEndian(std::string_view bytes, std::size_t at) {
    if (at + 4 > bytes.size()) return std::nullopt;
    auto byte = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}

std::optional<double> littleEndianDouble(std::string_view bytes, std::size_t at) {
    if (at + 8 > bytes.size()) return std::nullopt;
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void putBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift & 0xff));
}

void putLittleEndian(std::string& out, uint32_t value) {
    for (int shift = 0; shift <= 24; shift += 8) out.push_back(static_cast<char>(value >> shift & 0xff));
}

std::optional<std::string> stringAt(std::string_view cookie, uint32_t offset) {
    if (offset >= cookie.size()) return std::nullopt;
    auto end = cookie.find('\0', offset);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(cookie.substr(offset, end - offset));
}

constexpr std::size_t cookieHeader = 56;

std::optional<BinaryCookie> parseCookie(std::string_view cookie) {
    BinaryCookie parsed;
    auto domain = littleEndian(cookie, 16), name = littleEndian(cookie, 20), path = littleEndian(cookie, 24);
    auto expiry = littleEndianDouble(cookie, 40), creation = littleEndianDouble(cookie, 48);
    if (!domain || !name || !path || !expiry || !creation || cookie.size() < cookieHeader) return std::nullopt;
    auto domainText = stringAt(cookie, *domain), nameText = stringAt(cookie, *name), pathText = stringAt(cookie, *path);
    if (!domainText || !nameText || !pathText) return std::nullopt;
    return BinaryCookie{*domainText, *nameText, *pathText, *expiry, *creation, std::string(cookie)};
}

std::optional<std::vector<BinaryCookie>> parsePage(std::string_view page) {
    auto header = bigEndian(page, 0), count = littleEndian(page, 4);
    if (header != 0x00000100u || !count || *count > page.size() / 4) return std::nullopt;
    // Where each cookie lies, judged before any is copied: the records of a page are apart, as the
    // storage writes them, so that a page's cookies together hold no more bytes than the page (offsets
    // naming one large cookie again and again would copy it once per offset).
    std::vector<std::pair<std::size_t, std::size_t>> records;
    records.reserve(*count);
    for (uint32_t i = 0; i < *count; ++i) {
        auto offset = littleEndian(page, 8 + 4 * static_cast<std::size_t>(i));
        if (!offset) return std::nullopt;
        auto size = littleEndian(page, *offset);
        if (!size || *size < cookieHeader || *offset + std::size_t{*size} > page.size()) return std::nullopt;
        records.emplace_back(*offset, *size);
    }
    auto byOffset = records;
    std::sort(byOffset.begin(), byOffset.end());
    for (std::size_t i = 1; i < byOffset.size(); ++i)
        if (byOffset[i - 1].first + byOffset[i - 1].second > byOffset[i].first) return std::nullopt;
    std::vector<BinaryCookie> cookies;
    cookies.reserve(records.size());
    for (const auto& [offset, size] : records) {
        auto cookie = parseCookie(page.substr(offset, size));
        if (!cookie) return std::nullopt;
        cookies.push_back(std::move(*cookie));
    }
    return cookies;
}

std::string pageBytes(const std::vector<BinaryCookie>& cookies) {
    std::string page;
    putBigEndian(page, 0x00000100u);
    putLittleEndian(page, static_cast<uint32_t>(cookies.size()));
    auto offset = static_cast<uint32_t>(8 + 4 * cookies.size() + 4);
    for (const auto& cookie : cookies) {
        putLittleEndian(page, offset);
        offset += static_cast<uint32_t>(cookie.bytes.size());
    }
    putLittleEndian(page, 0);
    for (const auto& cookie : cookies) page += cookie.bytes;
    return page;
}

}  // namespace

std::optional<BinaryCookies> BinaryCookies::parse(std::string_view bytes) {
    if (bytes.substr(0, 4) != "cook") return std::nullopt;
    auto pageCount = bigEndian(bytes, 4);
    if (!pageCount || *pageCount > bytes.size() / 4) return std::nullopt;
    std::size_t at = 8 + 4 * std::size_t{*pageCount};
    BinaryCookies file;
    for (uint32_t i = 0; i < *pageCount; ++i) {
        auto size = bigEndian(bytes, 8 + 4 * std::size_t{i});
        if (!size || at + *size > bytes.size()) return std::nullopt;
        auto page = parsePage(bytes.substr(at, *size));
        if (!page) return std::nullopt;
        file.pages.push_back(std::move(*page));
        at += *size;
    }
    if (at + 4 > bytes.size()) return std::nullopt;
    file.trailer = std::string(bytes.substr(at + 4));
    return file;
}

std::string BinaryCookies::serialize() const {
    std::vector<std::string> kept;
    for (const auto& page : pages)
        if (!page.empty()) kept.push_back(pageBytes(page));
    std::string out = "cook";
    putBigEndian(out, static_cast<uint32_t>(kept.size()));
    for (const auto& page : kept) putBigEndian(out, static_cast<uint32_t>(page.size()));
    uint32_t checksum = 0;
    for (const auto& page : kept) {
        for (std::size_t i = 0; i < page.size(); i += 4) checksum += static_cast<unsigned char>(page[i]);
        out += page;
    }
    putBigEndian(out, checksum);
    return out + trailer;
}

}  // namespace sweepora
