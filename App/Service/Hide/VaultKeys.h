#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Platform/System/Sealing.h"

namespace sweepora::vault {

// The key of the vault, derived from the passcode the user typed. Every sealed file carries the
// salt and cost it was sealed with, so the key is made for the first header that opens with the
// passcode: the list's, its backup's, then a stored copy's (a list lost or damaged does not lock
// the vault; of the salts whose copies open, the one most like this vault's: remembered by the
// settings, opening a damaged list, sealed from folders that stand here, the most copies), then a
// list whose damaged salt the settings remember, else the salt this vault's lists had, else a new
// salt. The keys of the other salts whose copies open are kept too, for those copies. The passcode itself is wiped as soon as the key is made; only the key stays, in guarded
// memory, until forget().
void unlock(std::string_view passcode);
// Makes the key again when it was made for a new vault whose first list or copy another process
// has made since: the key takes that vault's salt instead of one nothing was sealed with.
void catchUp();
void forget();
bool unlocked();
// Whether the key opened (or made) a sealed file of the vault: the passcode is right.
bool proven();
// Whether the vault holds a list, its backup or a stored copy: a vault with a passcode already.
bool exists();

// The stored copies in the vault folder: its files named by a number.
std::vector<std::string> storedCopies();

// The key made from the passcode, whether or not it has opened a file yet.
const platform::SealKey* heldKey();
// The key for files whose header holds `header`: the vault's key when salt and cost match.
const platform::SealKey* keyFor(const platform::SealHeader& header);
// The key of the sealed file at `path`, read from its header.
const platform::SealKey* keyForFile(const std::string& path);
// The vault's key once it has opened the list (or made it); only such a key may write one.
const platform::SealKey* listKey();
void keyOpenedList();

}  // namespace sweepora::vault
