#pragma once
#include <optional>
#include <string>

#include "App/Screens/Hide/Flow/HideNotice.h"

namespace sweepora::HidePasscodeFlow {

// Confirms what was typed on a passcode screen. `status` 0: a new passcode, typed twice, which makes
// the encrypted list; otherwise the passcode of the existing list. Nothing is given when the list
// is open with the passcode; otherwise what to tell the user, and no passcode is held. The engine
// keeps only the key made from the passcode: both texts are wiped here.
std::optional<HideNotice> confirm(int status, std::string passcode, std::string again);

}  // namespace sweepora::HidePasscodeFlow
