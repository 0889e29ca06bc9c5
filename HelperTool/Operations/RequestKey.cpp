#include "HelperTool/Operations/RequestKey.h"

#include "Platform/Foundation/URL.h"

#include <string_view>

namespace sweepora {
namespace {

constexpr std::string_view fileScheme = "file://";

}  // namespace

std::optional<std::string> pathOfRequestKey(const std::string& key) {
    if (key.find('\0') != std::string::npos) return std::nullopt;
    // A relative key would be resolved against whatever folder the helper stands in.
    if (!key.starts_with(fileScheme)) return key.starts_with('/') ? std::optional<std::string>(key) : std::nullopt;
    std::string_view encoded = std::string_view(key).substr(fileScheme.size());
    if (encoded.starts_with("localhost/")) encoded.remove_prefix(std::string_view("localhost").size());
    if (!encoded.starts_with('/')) return std::nullopt;
    std::optional<std::string> path = platform::URL::percentDecoded(encoded);
    if (path && path->find('\0') != std::string::npos) return std::nullopt;
    return path;
}

}  // namespace sweepora
