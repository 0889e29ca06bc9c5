#pragma once
#include <optional>
#include <string>

#include "Platform/System/Sealing.h"

namespace sweepora::vault {

// The passcode and the key derived from it for one salt and cost, cached: every file of one list
// shares the list's salt, so the slow derivation runs once per unlock.
const platform::SecretText& passcode();
void setPasscode(std::string_view text);
void forgetPasscode();

// The key for files whose header holds `header`; null without a passcode or when it cannot be made.
const platform::SealKey* keyFor(const platform::SealHeader& header);
// The key of the sealed file at `path`, read from its header.
const platform::SealKey* keyForFile(const std::string& path);
// The key of the current list (its header, else its backup's), once it has opened that list;
// null when neither opens with the passcode.
const platform::SealKey* listKey();
// Marks `key` as one that opened the list (or made it).
void keyOpenedList(const platform::SealKey* key);

}  // namespace sweepora::vault
