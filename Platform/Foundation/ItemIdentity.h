#pragma once
#include "Platform/Foundation/ResourceValues.h"

#include <cstdint>

struct stat;

namespace platform {

/// What a scan saw of an item, to be met again before the item is removed: its device
/// (major << 32 | minor) and inode, and a regular file's length and times, so that a file rewritten
/// in place since (even to its old length, its modification time set back) is another. A node no
/// scan made has none recorded (device and inode 0: no real item has both).
struct ItemIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;  ///< a regular file's length; -1 for any other kind
    std::int64_t modified = 0;  ///< a regular file's modification time in nanoseconds; 0 for any other kind
    std::int64_t changed = 0;   ///< a regular file's status-change time in nanoseconds; 0 for any other kind

    bool isRecorded() const { return device != 0 || inode != 0; }
    static ItemIdentity of(const ResourceValues& item);
    /// The same from a stat of the item itself (lstat, fstatat with AT_SYMLINK_NOFOLLOW, fstat).
    static ItemIdentity of(const struct stat& item);
    friend bool operator==(const ItemIdentity&, const ItemIdentity&) = default;
};

}  // namespace platform
