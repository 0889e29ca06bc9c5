/*
 * Writes the message to stderr, then aborts; the explicit length is needed because a string_view
 * need not be null-terminated.
 */
#include "Platform/Dispatch/Fatal.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void dispatchFatal(std::string_view message) {
    std::fprintf(stderr, "dispatch: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform
