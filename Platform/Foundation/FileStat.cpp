/*
 * Turns one statx call into the ResourceValues record that the rest of the program works with.
 * Whether the item is writable is worked out from its mode bits and the caller's Credentials, so
 * no further system call is needed for it. When statx fails, statAt returns at once, with errno as
 * the call set it and the caller's name not yet moved, so that the caller can still report both.
 */
#include "Platform/Foundation/FileStat.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/ItemIdentity.h"
#include "Platform/Foundation/Path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::detail {

namespace {

// Write access by the mode bits, as access(W_OK) decides it for ordinary files; an immutable item
// is writable by nobody.
bool writable(const struct statx& st, const Credentials& credentials) {
    // The attribute bit means something only where the mask says the file system reports it.
    if (st.stx_attributes_mask & st.stx_attributes & STATX_ATTR_IMMUTABLE) return false;
    if (credentials.uid == 0) return true;
    // The first class that matches decides alone, as in the kernel: with mode 0466 the owner is
    // refused although the group and others may write.
    if (st.stx_uid == credentials.uid) return st.stx_mode & S_IWUSR;
    if (credentials.inGroup(st.stx_gid)) return st.stx_mode & S_IWGRP;
    return st.stx_mode & S_IWOTH;
}

Date toDate(const struct statx_timestamp& t) {
    return Date(std::chrono::duration_cast<Date::duration>(std::chrono::seconds(t.tv_sec) +
                                                           std::chrono::nanoseconds(t.tv_nsec)));
}

}  // namespace

const Credentials& Credentials::current() {
    // No real user has the id -1, so a thread's first call always fills the record in. Being per
    // thread, it needs no lock.
    thread_local Credentials credentials{static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(-1), {}};
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid != credentials.uid || gid != credentials.gid) {
        credentials.uid = uid;
        credentials.gid = gid;
        const int count = getgroups(0, nullptr);
        std::vector<gid_t> groups(count > 0 ? count : 0);
        const int got = count > 0 ? getgroups(count, groups.data()) : 0;
        // When either getgroups call fails the list is left empty, and inGroup then knows the
        // effective group alone.
        credentials.groups.assign(groups.begin(), groups.begin() + (got > 0 ? got : 0));
    }
    return credentials;
}

bool Credentials::inGroup(std::uint32_t group) const {
    if (group == gid) return true;
    for (std::uint32_t g : groups)
        if (g == group) return true;
    return false;
}

std::optional<ResourceValues> statAt(int dirfd, const char* path, std::string&& name,
                                     const Credentials& credentials) {
    struct statx st {};
    if (statx(dirfd, path, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
              STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_UID | STATX_GID | STATX_MTIME | STATX_CTIME | STATX_INO |
                  STATX_SIZE | STATX_BTIME,
              &st) != 0)
        return std::nullopt;
    ResourceValues v;
    mode_t type = st.stx_mode & S_IFMT;
    v.isDirectory = type == S_IFDIR;
    v.isRegularFile = type == S_IFREG;
    v.isSymbolicLink = type == S_IFLNK;
    v.isHidden = !name.empty() && name[0] == '.';
    v.isPackage = v.isDirectory && FileManager::isPackageExtension(path::extension(name));
    v.isWritable = writable(st, credentials);
    if (v.isRegularFile || v.isSymbolicLink) v.fileSize = static_cast<std::int64_t>(st.stx_size);
    // Only a folder without a birth time costs the second system call for its handle.
    if (st.stx_mask & STATX_BTIME) v.creationDate = toDate(st.stx_btime);
    else if (v.isDirectory) v.folderHandle = ItemIdentity::handleOf(dirfd, path);
    v.modificationDate = toDate(st.stx_mtime);
    v.statusChangeDate = toDate(st.stx_ctime);
    // The major number fills the high 32 bits: device 8:1 becomes 0x800000001.
    v.device = (static_cast<std::uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor;
    v.inode = st.stx_ino;
    v.linkCount = st.stx_nlink;
    v.ownerID = st.stx_uid;
    // Moved last, since the hidden and package checks read the name, and `path` may point into the
    // same string.
    v.name = std::move(name);
    return v;
}

}  // namespace platform::detail
