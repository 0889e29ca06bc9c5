#include <gtest/gtest.h>

#include "App/Service/Clean/HelperFailure.h"
#include "Shared/Messages/XPCServiceProtocol.h"

namespace {

// The broker's install codes give the install's own texts; anything else says the helper could not
// be reached, never a code.
TEST(HelperFailure, AnInstallCodeGivesItsTextAndAnythingElseThatTheHelperWasNotReached) {
    const std::pair<const char*, std::string> cases[] = {
        {"1022", sweepora::noAuthorizationAgentText},
        {"1021", "Lumivex is stopping without making any changes."},
        {"999", "An unknown error occurred."},
        {"error", "The helper could not be reached."},
        {"", "The helper could not be reached."},
        {"1020x", "The helper could not be reached."},
    };
    for (const auto& [error, reason] : cases) EXPECT_EQ(sweepora::HelperFailure::reason(error), reason) << error;
}

}  // namespace
