#pragma once

#include <cstdint>
#include <string>

#include "Platform/System/ScannedRemoval.h"

namespace sweepora {

/// An item a clean did not remove, and why: `reason` is a text of the string table.
struct RemovalFailure {
    std::string title;
    std::string path;
    std::string reason;
    bool operator==(const RemovalFailure&) const = default;
};

namespace RemovalFailures {

/// Why the helper did not remove an entry it answered with `code` (never `success`).
std::string reasonOf(std::int64_t code);
/// Why this process kept an item the removal of what a scan found answered `status` for (neither
/// `removed` nor `missing`).
const char* reasonKept(platform::ScannedRemoval::Status status);
/// The helper's road was not taken: the user did not allow its installation.
inline constexpr const char* declined = "You did not allow the helper to be installed.";
/// This process could not remove the item, for a reason other than its rights.
inline constexpr const char* notRemovable = "It could not be removed.";
/// It is no longer the item the scan found (another item at its name, another length, other contents).
inline constexpr const char* changed = "It changed on disk since the scan.";
/// A duplicate copy whose group's copies left unticked all changed or went since the scan: it may
/// hold the last of what the scan found.
inline constexpr const char* noCopyLeft = "Every copy of it you left unticked changed on disk or is gone since the scan.";
/// A folder on its path is now a link someone else could have placed.
inline constexpr const char* linkOnTheWay = "A folder on its path was replaced by a link since the scan.";
/// A copy folder holds more entries than one removal may check.
inline constexpr const char* tooManyEntries = "It holds too many items to be checked before removal.";
/// It, or an entry in it, is another person's, which root does not remove for this one.
inline constexpr const char* anotherUsers = "It belongs to another user.";
/// A folder of it another account may add to or rename in, so what it holds may not be what the scan saw.
inline constexpr const char* othersCanChange = "Another user can change this folder.";
/// It went since it was listed: nothing was removed of it.
inline constexpr const char* gone = "It is no longer there.";
/// The helper answered nothing for the entry.
inline constexpr const char* unanswered = "The helper gave no answer for it.";

}  // namespace RemovalFailures

}  // namespace sweepora
