#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

/// Checks a privileged process makes before it trusts a path it was given.
class FileSecurity {
public:
    /// Whether `path` (links resolved) is a regular file owned by root that neither its group nor
    /// others may write, in a folder owned by root that neither its group nor others may write: only
    /// root can change what runs from it.
    static bool isRootControlled(const std::string& path);

    /// Whether `path` itself (not a link to one) is a block device node.
    static bool isBlockDevice(const std::string& path);

    /// The owner of the open file `fd`; nothing when it cannot be read.
    static std::optional<std::uint32_t> ownerOf(int fd);
};

}  // namespace platform
