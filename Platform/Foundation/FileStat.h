#pragma once
#include "Platform/Foundation/ResourceValues.h"

#include <optional>
#include <string>

namespace platform::detail {

// One statx of `path` relative to the folder descriptor `dirfd` (or the working folder), never
// following a final symbolic link. `name` is the item's last path component, moved into the result.
std::optional<ResourceValues> statAt(int dirfd, const char* path, std::string&& name);

}  // namespace platform::detail
