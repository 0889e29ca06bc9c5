#pragma once
#include <string>
#include <string_view>

#include "Platform/System/Sealing.h"

namespace sweepora::vault {

// The key of the vault, derived from the passcode the user typed with the salt and cost of the
// list (a new salt when there is no list yet). The passcode itself is wiped as soon as the key is
// made; only the key stays, in guarded memory, until forget().
void unlock(std::string_view passcode);
void forget();
bool unlocked();

// The key for files whose header holds `header`: the vault's key when salt and cost match.
const platform::SealKey* keyFor(const platform::SealHeader& header);
// The key of the sealed file at `path`, read from its header.
const platform::SealKey* keyForFile(const std::string& path);
// The vault's key once it has opened the list (or made it); only such a key may write one.
const platform::SealKey* listKey();
void keyOpenedList();

}  // namespace sweepora::vault
