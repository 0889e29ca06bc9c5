#pragma once

#include <cstdint>
#include <vector>

#include "Shared/Messages/PrivilegedRequest.h"

namespace sweepora {

/// The groups of `requester`'s user as the user database lists them, its own group among them;
/// none for a uid without a user.
std::vector<std::uint32_t> groupsOf(const Requester& requester);

}  // namespace sweepora
