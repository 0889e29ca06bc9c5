#pragma once
#include "Platform/Foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// What one statx of an item says about it. The item itself is described: a symbolic link is never
// followed (isSymbolicLink is set and the other kinds are false).
struct ResourceValues {
    std::string name;             // last path component
    bool isDirectory = false;     // a real folder (packages included)
    bool isRegularFile = false;
    bool isSymbolicLink = false;
    bool isPackage = false;       // a folder whose extension is a known package extension
    bool isHidden = false;        // name starts with "."
    bool isWritable = false;      // the current process could open it for writing
    // Logical length in bytes of a regular file or of a link itself; absent for folders and others.
    std::optional<std::int64_t> fileSize;
    std::optional<Date> creationDate;  // birth time, when the file system records one
    // A folder's file handle, folded, where no birth time is recorded (ItemIdentity::handleOf); 0 otherwise.
    std::int64_t folderHandle = 0;
    Date modificationDate{};
    Date statusChangeDate{};  // the inode's last change (ctime): any write or change of its attributes
    // Identity of the underlying file: the same (device, inode) pair means the same file reached
    // twice (hard link, bind mount).
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint32_t linkCount = 0;
    std::uint32_t ownerID = 0;  // the item's own user id (of a link, the link's)
};

}  // namespace platform
