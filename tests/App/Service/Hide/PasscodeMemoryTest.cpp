// Once the key is made, the passcode is nowhere in the process's memory.
#include "App/Service/Hide/HideService.h"

#include <gtest/gtest.h>

#include <vector>

#include "Platform/System/Sealing.h"
#include "tests/App/Service/Hide/VaultFixture.h"
#include "tests/Support/MemorySearch.h"

namespace {

using sweepora::HideKind;
using sweepora::HideModel;
using sweepora::HideService;

using testsupport::inMemory;
using testsupport::mask;
using testsupport::maskedPasscode;

TEST(PasscodeMemory, OnlyTheKeyStaysOnceThePasscodeIsSet) {
    vaulttest::VaultWorld world;
    ASSERT_TRUE(HideService::createHidePlist().ok);
    HideService::clearPassword();
    const auto masked = maskedPasscode();
    {
        std::string typed;
        typed.reserve(masked.size());
        for (const auto byte : masked) typed.push_back(static_cast<char>(byte ^ mask));
        ASSERT_TRUE(inMemory(masked)) << "the search finds a passcode that is there";
        HideService::setPassword(typed);
        platform::Sealing::wipe(typed);
    }
    // A passcode of another list: the key is made, checked and used.
    EXPECT_FALSE(HideService::checkPassword().ok);
    EXPECT_FALSE(inMemory(masked)) << "the passcode is kept after its key was made";

    HideService::clearPassword();
    HideService::setPassword(vaulttest::passcode);
    HideModel model(HideKind::Hide);
    ASSERT_TRUE(model.reloadData().first);
}

}  // namespace
