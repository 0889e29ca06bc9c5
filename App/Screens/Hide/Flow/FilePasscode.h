#pragma once
#include <optional>
#include <string>

#include "Platform/System/Sealing.h"

namespace sweepora {

// Asks for the passcode a file was encrypted with under a vault that is gone, in an alert with a
// secure field; nothing when the user cancels. What was typed is held only in guarded memory.
std::optional<platform::SecretText> askFilePasscode(const std::string& path);

}  // namespace sweepora
