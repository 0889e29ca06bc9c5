#pragma once
#include "Platform/Foundation/ResourceValues.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::detail {

// The effective ids and groups that decide write access.
struct Credentials {
    std::uint32_t uid = 0;
    std::uint32_t gid = 0;
    std::vector<std::uint32_t> groups;

    // This thread's, re-read when the effective ids change (a test child that drops to another user).
    static const Credentials& current();
    bool inGroup(std::uint32_t group) const;
};

// One statx of `path` relative to the folder descriptor `dirfd` (or the working folder), never
// following a final symbolic link. `name` is the item's last path component, moved into the result.
// A walk passes the credentials it read when it began, sparing two system calls an item.
std::optional<ResourceValues> statAt(int dirfd, const char* path, std::string&& name,
                                     const Credentials& credentials = Credentials::current());

}  // namespace platform::detail
