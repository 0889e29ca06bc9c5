#include "App/Screens/Hide/Flow/HidePasscodeFlow.h"

#include <memory>

#include "App/Screens/Hide/Flow/VaultQueue.h"
#include "App/Screens/Hide/HideText.h"
#include "App/Service/Hide/HideService.h"
#include "Platform/System/Sealing.h"

namespace sweepora::HidePasscodeFlow {

namespace {

HideNotice wrongPasscode() { return {hidetext::local("Enter Password Error"), hidetext::local("Please enter again")}; }

// What the engine made of a passcode, put in words on the main thread.
struct Verdict {
    bool accepted = true;
    std::string madeFailure;  // why the new list was not made; "" for a wrong passcode
    std::string refused;      // why the vault could not be taken (another process held it all the wait...)
};

}  // namespace

void confirm(int status, std::string passcode, std::string again, Confirmed done) {
    const bool empty = passcode.empty();
    const bool matching = status != 0 || again == passcode;
    // Held in guarded memory until the step has made the key.
    const auto secret = std::make_shared<platform::SecretText>(!empty && matching ? std::string_view(passcode)
                                                                                    : std::string_view());
    platform::Sealing::wipe(passcode);
    platform::Sealing::wipe(again);
    if (empty) return done(HideNotice{hidetext::local("Please Enter Password"), ""});
    if (!matching) return done(wrongPasscode());
    const auto verdict = std::make_shared<Verdict>();
    vaultqueue::run(
        [status, secret, verdict] {
            HideService::setPassword(secret->view());
            secret->clear();
            if (status != 0) {
                const auto checked = HideService::checkPassword();
                verdict->accepted = checked.ok;
                if (HideService::refusedStep(checked.message)) verdict->refused = checked.message;
            } else if (const auto made = HideService::createHidePlist(); HideService::refusedStep(made.message)) {
                verdict->accepted = false;
                verdict->refused = made.message;
            } else if (!made.ok) {
                // Said, and the window stays: opening the hidden items on a list never made would
                // show a failure as success, and the first file hidden there would find no list.
                verdict->accepted = false;
                verdict->madeFailure = made.message;
            }
            // A rejected passcode is not kept: it is a secret of no use, and it stays out of memory.
            if (!verdict->accepted) HideService::clearPassword();
        },
        [verdict, done = std::move(done)] {
            if (verdict->accepted) return done(std::nullopt);
            if (!verdict->refused.empty())
                return done(HideNotice{hidetext::local("Fail"), SwitchLanguageService::getLocalString(verdict->refused)});
            if (verdict->madeFailure.empty()) return done(wrongPasscode());
            done(HideNotice{hidetext::local("Create Encrypt File Failed") + " " + verdict->madeFailure, ""});
        });
}

}  // namespace sweepora::HidePasscodeFlow
