#include "HelperTool/Operations/RequestKey.h"

#include "Platform/Foundation/URL.h"

namespace sweepora {
namespace {

constexpr std::string_view fileScheme = "file://";

// Every component after the leading "/" ("/" itself has none).
bool hasPlainComponents(std::string_view path) {
    path.remove_prefix(1);
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        if (!isPlainName(path.substr(0, slash))) return false;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
        if (path.empty()) return false;  // a trailing slash: an empty last component
    }
    return true;
}

std::optional<std::string> decodedPath(const std::string& key) {
    // A relative key would be resolved against whatever folder the helper stands in.
    if (!key.starts_with(fileScheme)) return key.starts_with('/') ? std::optional<std::string>(key) : std::nullopt;
    std::string_view encoded = std::string_view(key).substr(fileScheme.size());
    if (encoded.starts_with("localhost/")) encoded.remove_prefix(std::string_view("localhost").size());
    if (!encoded.starts_with('/')) return std::nullopt;
    return platform::URL::percentDecoded(encoded);
}

}  // namespace

bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

bool isPlainPath(const std::string& key) { return key.starts_with('/') && pathOfRequestKey(key); }

std::optional<std::string> pathOfRequestKey(const std::string& key) {
    std::optional<std::string> path = decodedPath(key);
    if (!path || path->find('\0') != std::string::npos || !hasPlainComponents(*path)) return std::nullopt;
    return path;
}

}  // namespace sweepora
