#include "App/Screens/Hide/Flow/HidePasscodeFlow.h"

#include "App/Screens/Hide/HideText.h"
#include "App/Service/Hide/HideService.h"
#include "Platform/System/Sealing.h"

namespace sweepora::HidePasscodeFlow {

namespace {

HideNotice wrongPasscode() { return {hidetext::local("Enter Password Error"), hidetext::local("Please enter again")}; }

}  // namespace

std::optional<HideNotice> confirm(int status, std::string passcode, std::string again) {
    const HideService::Step step;
    const bool empty = passcode.empty();
    const bool matching = status != 0 || again == passcode;
    if (!empty && matching) HideService::setPassword(passcode);
    platform::Sealing::wipe(passcode);
    platform::Sealing::wipe(again);
    if (empty) return HideNotice{hidetext::local("Please Enter Password"), ""};
    if (!matching) return wrongPasscode();
    if (status != 0) {
        if (HideService::checkPassword().ok) return std::nullopt;
        // A rejected passcode is not kept.
        HideService::clearPassword();
        return wrongPasscode();
    }
    if (const auto made = HideService::createHidePlist(); !made.ok) {
        HideService::clearPassword();
        return HideNotice{hidetext::local("Create Encrypt File Failed") + " " + made.message, ""};
    }
    return std::nullopt;
}

}  // namespace sweepora::HidePasscodeFlow
