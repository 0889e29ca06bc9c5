#include "Platform/Foundation/FileStat.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace platform::detail {

namespace {

// The credentials that decide write access, re-read when the effective ids change (a test child
// that drops to another user).
struct Credentials {
    uid_t uid = static_cast<uid_t>(-1);
    gid_t gid = static_cast<gid_t>(-1);
    std::vector<gid_t> groups;

    void refresh() {
        uid_t nowUid = geteuid();
        gid_t nowGid = getegid();
        if (nowUid == uid && nowGid == gid) return;
        uid = nowUid;
        gid = nowGid;
        int count = getgroups(0, nullptr);
        groups.assign(count > 0 ? count : 0, 0);
        if (count > 0) {
            int got = getgroups(count, groups.data());
            groups.resize(got > 0 ? got : 0);
        }
    }
    bool inGroup(gid_t group) const {
        if (group == gid) return true;
        for (gid_t g : groups)
            if (g == group) return true;
        return false;
    }
};

// Write access by the mode bits, as access(W_OK) decides it for ordinary files; an immutable item
// is writable by nobody.
bool writable(const struct statx& st) {
    if (st.stx_attributes_mask & st.stx_attributes & STATX_ATTR_IMMUTABLE) return false;
    thread_local Credentials credentials;
    credentials.refresh();
    if (credentials.uid == 0) return true;
    if (st.stx_uid == credentials.uid) return st.stx_mode & S_IWUSR;
    if (credentials.inGroup(st.stx_gid)) return st.stx_mode & S_IWGRP;
    return st.stx_mode & S_IWOTH;
}

Date toDate(const struct statx_timestamp& t) {
    return Date(std::chrono::duration_cast<Date::duration>(std::chrono::seconds(t.tv_sec) +
                                                           std::chrono::nanoseconds(t.tv_nsec)));
}

}  // namespace

std::optional<ResourceValues> statAt(int dirfd, const char* path, std::string&& name) {
    struct statx st {};
    if (statx(dirfd, path, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
              STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_UID | STATX_GID | STATX_MTIME | STATX_INO |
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
    v.isWritable = writable(st);
    if (v.isRegularFile || v.isSymbolicLink) v.fileSize = static_cast<std::int64_t>(st.stx_size);
    if (st.stx_mask & STATX_BTIME) v.creationDate = toDate(st.stx_btime);
    v.modificationDate = toDate(st.stx_mtime);
    v.device = (static_cast<std::uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor;
    v.inode = st.stx_ino;
    v.linkCount = st.stx_nlink;
    v.name = std::move(name);
    return v;
}

}  // namespace platform::detail
