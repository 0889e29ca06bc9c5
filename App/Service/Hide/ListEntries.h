#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "App/Service/Hide/HideInfos.h"
#include "Platform/Foundation/PlistValue.h"

namespace sweepora::list {

// The integer value of an entry key: an optional sign and decimal digits, within 64 bits.
std::optional<std::int64_t> keyNumber(std::string_view key);
// The keys of a collection in ascending number (then text) order.
std::vector<std::string> keysInOrder(const platform::PlistValue::Dictionary& collection);
// The collection of `kind` in the list, made empty when it is missing or not a dictionary.
platform::PlistValue::Dictionary& collection(platform::PlistValue& dict, HideKind kind);
// The entry of `kind` under the key `finder`; null when there is none.
platform::PlistValue::Dictionary* entry(platform::PlistValue& dict, HideKind kind, std::int64_t finder);
// A key free in the collection: its size, or the next number past it that is not taken.
std::string freeKey(const platform::PlistValue::Dictionary& collection);
// The entry dictionary of a new record stored under `key`.
platform::PlistValue entryFor(const HideInfo& info, const std::string& key);
// Gives the collection's entries the keys "0" to "n - 1" again, in key order; entries unchanged.
void renumber(platform::PlistValue& dict, HideKind kind);

// Steps whose entry is not (or no longer) in the list while their files are not yet settled: a
// file being encrypted in place for a new entry, a file a reset is giving back at `path` from the
// stored copy `stored`. The start-up check settles them (HideService::checkVault).
struct Unfinished {
    std::string path;
    std::string stored;  // "" when there is none
};
void markUnfinished(platform::PlistValue& dict, const std::string& path, const std::string& stored);
void clearUnfinished(platform::PlistValue& dict, const std::string& path);
std::vector<Unfinished> unfinished(const platform::PlistValue& dict);
void clearAllUnfinished(platform::PlistValue& dict);

// A temporary a step puts beside a user's file (`of`), recorded in the list before it holds
// anything: nothing but such a record tells a temporary of a step from a file of someone's.
enum class TemporaryRole { aside, cipher, show };
struct Temporary {
    std::string path;
    std::string of;
    // aside: the file itself moved aside before it goes; cipher: its encryption (or, taken back,
    // its decryption) being written beside it; show: its clear copy being given back at `of`.
    TemporaryRole role = TemporaryRole::aside;
    // Its identity: a file at that name is the one recorded only while all of these match (a birth
    // time of 0 is one the file system does not keep). Its owner is none of them: the step itself
    // gives it the owner of the user's file.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t born = 0;
};
void addTemporary(platform::PlistValue& dict, const Temporary& temporary);
std::vector<Temporary> temporaries(const platform::PlistValue& dict);
void setTemporaries(platform::PlistValue& dict, const std::vector<Temporary>& temporaries);

}  // namespace sweepora::list
