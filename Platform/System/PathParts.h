#pragma once

#include <optional>
#include <string>

namespace platform {

/// A path cut into its folder and its last component, for fd-relative file work.
struct PathParts {
    std::string folder;  ///< "/" for "/x", "." for a bare name
    std::string name;    ///< never empty, ".", ".." or containing "/"

    /// Trailing slashes are ignored. "/", "", and paths ending in "." or ".." give none.
    static std::optional<PathParts> split(const std::string& path);
};

}  // namespace platform
