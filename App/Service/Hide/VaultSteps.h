#pragma once
#include <functional>
#include <string>

#include "App/Service/Hide/HideService.h"
#include "Platform/Foundation/PlistValue.h"

namespace sweepora::vault {

// Changes the held list for a step that has made its files durable; the list is then saved, and
// a failed save puts the list back and undoes the files.
using Record = std::function<void(platform::PlistValue& dict, const std::string& clearPath)>;

// Beside a file encrypted in place: the new encryption until it replaces the file...
std::string cipherSibling(const std::string& path);
// ...and the old encryption, kept while the file is decrypted where it lies.
std::string keepSibling(const std::string& path);
// A fresh name for a stored copy being written in the vault.
std::string partialPath();

// Seals `original` into the vault at `stored`, verifies it, records, and only then removes the original.
HideResult hideIntoVault(platform::PlistValue& dict, const std::string& original, const std::string& stored,
                         const Record& record);
// Seals `original` beside itself, verifies it, records, and only then renames it over the original.
HideResult encryptInPlace(platform::PlistValue& dict, const std::string& original, const Record& record);
// Decrypts the stored copy to `original` (or a free name beside it when that is taken), records,
// and only then removes the stored copy. The clear path handed to `record` is where the file went.
HideResult showFromVault(platform::PlistValue& dict, const std::string& stored, const std::string& original,
                         const Record& record);
// Decrypts `original` where it lies, keeping its encryption beside it until the list is saved.
// A file that is not ours is already clear: only recorded.
HideResult decryptInPlace(platform::PlistValue& dict, const std::string& original, const Record& record);

}  // namespace sweepora::vault
