#pragma once
#include <functional>
#include <optional>
#include <string>

#include "App/Screens/Hide/Flow/HideNotice.h"

namespace sweepora::HidePasscodeFlow {

using Confirmed = std::function<void(std::optional<HideNotice> notice)>;

// Confirms what was typed on a passcode screen. `status` 0: a new passcode, typed twice, which makes
// the encrypted list; otherwise the passcode of the existing list. `done` gets nothing when the list
// is open with the passcode; otherwise what to tell the user, and no passcode is held. Nothing typed
// or two texts that differ are answered at once; the key is made and tried on the vault queue, after
// the steps asked before it, and answered on the main queue. The engine keeps only the key made from
// the passcode: both texts are wiped here.
void confirm(int status, std::string passcode, std::string again, Confirmed done);

}  // namespace sweepora::HidePasscodeFlow
