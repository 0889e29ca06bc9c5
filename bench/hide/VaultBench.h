#pragma once
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/Foundation/Bundle.h"

// What the vault's bench programs share.
namespace vaultbench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline int fail(const char* step, const std::string& message) {
    std::fprintf(stderr, "%s failed: %s\n", step, message.c_str());
    return 1;
}

// The vault's places under `work` (SWEEPORA_ROOT), with the built bundle's list template.
inline void placeVaultUnder(const char* work) {
    setenv("SWEEPORA_ROOT", work, 1);
    platform::Bundle::setMainBundlePath(SWEEPORA_BUNDLE_DIR);
}

}  // namespace vaultbench
