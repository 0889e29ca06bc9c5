/*
 * Cuts a path by its text alone, without asking the file system, so symbolic links in it stay
 * unresolved.
 */
#include "Platform/System/PathParts.h"

namespace platform {

std::optional<PathParts> PathParts::split(const std::string& path) {
    std::string::size_type end = path.find_last_not_of('/');
    if (end == std::string::npos) return std::nullopt;
    std::string trimmed = path.substr(0, end + 1);
    std::string::size_type slash = trimmed.rfind('/');
    std::string name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    if (name == "." || name == "..") return std::nullopt;
    if (slash == std::string::npos) return PathParts{std::string(1, '.'), std::move(name)};
    // Steps back over the whole run of slashes before the name: "/usr//lib/" gives "/usr" and
    // "lib", while "/x" has nothing but slashes there and gives "/".
    std::string::size_type folderEnd = trimmed.find_last_not_of('/', slash);
    std::string folder = folderEnd == std::string::npos ? std::string(1, '/') : trimmed.substr(0, folderEnd + 1);
    return PathParts{std::move(folder), std::move(name)};
}

}  // namespace platform
