#pragma once
#include "Platform/Foundation/ResourceValues.h"

#include <cstdint>

struct stat;

namespace platform {

/// What a scan saw of an item, to be met again before the item is removed: its device
/// (major << 32 | minor) and inode, a regular file's length and times, so that a file rewritten
/// in place since (even to its old length, its modification time set back) is another, and a
/// folder's birth time, so that a folder removed and made again under its freed number is another
/// (where its file system records no birth time, its file handle, which holds the inode's generation).
/// A node no scan made has none recorded (device and inode 0: no real item has both).
struct ItemIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;  ///< a regular file's length; -1 for any other kind
    std::int64_t modified = 0;  ///< a regular file's modification time in nanoseconds; 0 for any other kind
    std::int64_t changed = 0;   ///< a regular file's status-change time in nanoseconds; 0 for any other kind
    /// A folder's birth time in nanoseconds where its file system records one, else its file
    /// handle folded (handleOf); 0 for any other kind or where neither is had (no stat holds either).
    std::int64_t born = 0;

    bool isRecorded() const { return device != 0 || inode != 0; }
    static ItemIdentity of(const ResourceValues& item);
    /// The same from a stat of the item itself (lstat, fstatat with AT_SYMLINK_NOFOLLOW, fstat).
    static ItemIdentity of(const struct stat& item);
    /// The same, a folder's birth time included, from the open descriptor of the item itself; none
    /// recorded when it cannot be looked at.
    static ItemIdentity of(int descriptor);
    /// The file handle of the item at `path` in the folder `at` ("" for `at` itself), never followed,
    /// folded into a number: a folder made later under the same inode number gets another, since the
    /// handle holds the inode's generation. 0 where the file system hands out none.
    static std::int64_t handleOf(int at, const char* path);
    /// Whether `now` names the item this one names: birth times count where both hold one.
    bool isMetBy(const ItemIdentity& now) const;
    friend bool operator==(const ItemIdentity&, const ItemIdentity&) = default;
};

}  // namespace platform
