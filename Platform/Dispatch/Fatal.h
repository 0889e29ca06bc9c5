#pragma once

#include <string_view>

namespace platform {

/// Reports a misuse of the dispatch layer that would otherwise deadlock or corrupt state, and
/// aborts. Always on: a release build must not hang silently instead.
[[noreturn]] void dispatchFatal(std::string_view message);

}  // namespace platform
