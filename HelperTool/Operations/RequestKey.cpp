#include "HelperTool/Operations/RequestKey.h"

#include <string_view>

namespace sweepora {
namespace {

constexpr std::string_view fileScheme = "file://";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> pathOfRequestKey(const std::string& key) {
    if (key.find('\0') != std::string::npos) return std::nullopt;
    if (!key.starts_with(fileScheme)) return key;
    std::string_view encoded = std::string_view(key).substr(fileScheme.size());
    if (encoded.starts_with("localhost/")) encoded.remove_prefix(std::string_view("localhost").size());
    if (!encoded.starts_with('/')) return std::nullopt;
    std::string path;
    path.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            path += encoded[i];
            continue;
        }
        int high = i + 2 < encoded.size() ? hexValue(encoded[i + 1]) : -1;
        int low = high >= 0 ? hexValue(encoded[i + 2]) : -1;
        if (low < 0 || (high == 0 && low == 0)) return std::nullopt;
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}

}  // namespace sweepora
