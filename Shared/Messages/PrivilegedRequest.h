#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/ItemIdentity.h"
#include "Platform/XPC/Value.h"

namespace sweepora {

/// A request or reply dictionary of the privileged road: path (or other text) to a list of integers.
using Folders = std::map<std::string, std::vector<std::int64_t>>;

/// The longest the helper lets a copy onto an NTFS volume run before it ends it and answers. The
/// application waits for that answer at least as long, so a slow copy ends with what the helper says.
inline constexpr std::chrono::seconds ntfsCopyDeadline{std::chrono::hours(1)};

/// Who asked for a privileged request, as the helper's kernel reported the peer of its connection;
/// never taken from the request itself.
struct Requester {
    std::uint32_t uid;
    std::uint32_t gid;
};

/// Operation codes of a privileged request; the raw values travel on the wire.
enum class OperationType : std::int64_t {
    deleteItems = 1,  // `delete`, which C++ keeps as a keyword
    shredder = 2,
    move = 4,
    usb = 8,
    getWIFIInfo = 16,
    dns = 32,
    usbTrashFile = 64,
    addFileToNTFS = 128,
    moveFileToNTFS = 129,
    handleUSB = 130,
    unmountNTFS = 131,  // takes down the writable mount addFileToNTFS made, for the one it serves
    stop = -1,
    start = -2,
};

/// Result code ending each entry of a per-path reply; the raw values travel on the wire.
enum class ErrorKind : std::int64_t {
    success = 1,
    overTime = 2,
    deleteFailed = 3,  // `delete`, which C++ keeps as a keyword
    nocause = 4,
    shredFail = 5,
    moreFail = 6,
    stop = 7,
    getRoot = 8,          // known to the application; nothing produces it
    changed = 9,          // no longer the item the scan found (another item, length or contents)
    linkOnTheWay = 10,    // a folder on its path is a link someone else could have placed
    tooManyEntries = 11,  // a copy folder holds more entries than one removal may check
    anotherUsers = 12,    // it, or an entry in it, is another person's: kept, with the folders holding it
    othersCanChange = 13,  // a folder of it another account may change: kept unemptied, with the folders holding it
};

/// Why the helper could not make an NTFS volume writable when a mount of it in another mount
/// namespace (another session, a sandbox) keeps its driver holding the device; it ends the
/// volume's key of the answer, and is a text of the string tables.
inline constexpr const char* ntfsVolumeInUseElsewhereText =
    "The volume is in use elsewhere (another session or program has it open), so it cannot be made "
    "writable now. It is mounted back read-only where it was.";

/// Why the helper would not mount a volume writable at the NTFS mount point: another volume is
/// mounted there, and one mounted over it would hide its files. It ends the volume's key of the
/// answer, and is a text of the string tables.
inline constexpr const char* ntfsMountPointTakenText =
    "Another disk is already writable. Unmount it first, then write to this one.";

/// Whether a request of `type` is answered with `finished` (stop and start are not).
bool isAnswered(std::int64_t type);
/// Whether `type` is a code the helper knows.
bool isKnownOperation(std::int64_t type);

/// A reply value: the first `leadingCount` integers of the entry's request value, then `code`.
inline std::vector<std::int64_t> replyValue(const std::vector<std::int64_t>& asked, std::size_t leadingCount,
                                            ErrorKind code) {
    std::vector<std::int64_t> value(asked.begin(),
                                    asked.begin() + static_cast<std::ptrdiff_t>(std::min(leadingCount, asked.size())));
    value.push_back(static_cast<std::int64_t>(code));
    return value;
}

/// The reply value of an entry the helper moved: the first two integers of its request value,
/// `success`, then the identity of the item at its name just before the move and at its new name
/// just after it. The application keeps what its scan saw of an item in step with the item its own
/// move took: a move changes the item's status-change time (a copy across file systems all of it),
/// and the clean would take the moved item for another.
std::vector<std::int64_t> movedReplyValue(const std::vector<std::int64_t>& asked, const platform::ItemIdentity& before,
                                          const platform::ItemIdentity& after);
struct MovedIdentities {
    platform::ItemIdentity before;
    platform::ItemIdentity after;
};
/// Nothing when `value` is no success so made.
std::optional<MovedIdentities> movedIdentitiesOf(const std::vector<std::int64_t>& value);

/// What a scan saw of an item to remove, so that only that item goes: its identity and, for a copy
/// folder, the content key its folder must still give (`FolderContents::key`; empty for none).
struct ScannedItem {
    platform::ItemIdentity identity;
    std::string contentsKey;
    bool operator==(const ScannedItem&) const = default;
};

/// One entry of a delete request: its indices (category, item and, for a child, child; never
/// negative) and what the scan saw of it. The helper refuses an entry without it (or without an
/// identity recorded): it never removes whatever stands at a name.
struct DeleteEntry {
    std::vector<std::int64_t> indices;
    std::optional<ScannedItem> scanned;
    bool operator==(const DeleteEntry&) const = default;
};
/// The entry's integers: its indices, then, when scanned, a -1 and what the scan saw.
std::vector<std::int64_t> deleteEntryValue(const DeleteEntry& entry);
/// Nothing when the integers are no entry so made (a scanned part cut short, or too long).
std::optional<DeleteEntry> deleteEntryOf(const std::vector<std::int64_t>& value);

/// The wire form of a dictionary: a dictionary of arrays of signed integers.
platform::XPCValue foldersValue(const Folders& folders);
/// Nothing when `value` is not such a dictionary (a null value is the empty one), so a malformed
/// dictionary is refused whole rather than passed on changed.
std::optional<Folders> foldersFromValue(const platform::XPCValue& value);

}  // namespace sweepora
