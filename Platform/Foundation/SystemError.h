#pragma once

#include <cerrno>
#include <system_error>

namespace platform {

/// The error of the system call that just failed, from errno.
inline std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace platform
