/*
 * Builds the same kind of identity from a scan's record, a stat or an open descriptor, so that
 * what was seen earlier can be compared with what is there now. The device is packed alike in
 * each, and size and times are filled for regular files only. isMetBy makes the comparison and
 * allows for sources that cannot tell a folder's birth time.
 */
#include "Platform/Foundation/ItemIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <chrono>
#include <cstddef>

namespace platform {

namespace {

std::int64_t nanoseconds(const Date& date) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(date.time_since_epoch()).count();
}

std::int64_t nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

// A folder's own times change whenever an entry is added or removed, so only its birth time, or
// its handle in place of that, is kept.
ItemIdentity ItemIdentity::of(const ResourceValues& item) {
    if (item.isDirectory)
        return {item.device, item.inode, -1, 0, 0,
                item.creationDate ? nanoseconds(*item.creationDate) : item.folderHandle};
    if (!item.isRegularFile) return {item.device, item.inode, -1, 0, 0};
    return {item.device, item.inode, item.fileSize.value_or(0), nanoseconds(item.modificationDate),
            nanoseconds(item.statusChangeDate)};
}

// A stat carries no birth time, so a folder's `born` stays 0, which isMetBy takes as unknown.
ItemIdentity ItemIdentity::of(const struct stat& item) {
    const std::uint64_t device = (static_cast<std::uint64_t>(major(item.st_dev)) << 32) | minor(item.st_dev);
    if (!S_ISREG(item.st_mode)) return {device, item.st_ino, -1, 0, 0};
    return {device, item.st_ino, static_cast<std::int64_t>(item.st_size), nanoseconds(item.st_mtim),
            nanoseconds(item.st_ctim)};
}

ItemIdentity ItemIdentity::of(int descriptor) {
    struct statx item {};
    // The empty path with AT_EMPTY_PATH looks at the descriptor itself, so no name is resolved
    // again.
    if (::statx(descriptor, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &item) != 0)
        return {};
    const std::uint64_t device = (static_cast<std::uint64_t>(item.stx_dev_major) << 32) | item.stx_dev_minor;
    const auto time = [](const struct statx_timestamp& at) {
        return static_cast<std::int64_t>(at.tv_sec) * 1'000'000'000 + at.tv_nsec;
    };
    switch (item.stx_mode & S_IFMT) {
        case S_IFREG:
            return {device, item.stx_ino, static_cast<std::int64_t>(item.stx_size), time(item.stx_mtime),
                    time(item.stx_ctime)};
        case S_IFDIR:
            // The same choice as for a scan's record: the two sides must hold the same kind of
            // number to be comparable.
            return {device, item.stx_ino, -1, 0, 0,
                    item.stx_mask & STATX_BTIME ? time(item.stx_btime) : handleOf(descriptor, "")};
        default:
            return {device, item.stx_ino, -1, 0, 0};
    }
}

std::int64_t ItemIdentity::handleOf(int at, const char* path) {
    alignas(struct file_handle) unsigned char buffer[sizeof(struct file_handle) + MAX_HANDLE_SZ] = {};
    auto* handle = reinterpret_cast<struct file_handle*>(buffer);
    // On the way in this is the room available; the call replaces it with the handle's real
    // length.
    handle->handle_bytes = MAX_HANDLE_SZ;
    int mount = 0;
    // Without AT_SYMLINK_FOLLOW a final link is not followed.
    if (::name_to_handle_at(at, path, handle, &mount, *path ? 0 : AT_EMPTY_PATH) != 0) return 0;
    // FNV-1a over the handle's type and bytes.
    std::uint64_t folded = 14695981039346656037ull;
    const auto fold = [&](unsigned char byte) { folded = (folded ^ byte) * 1099511628211ull; };
    for (unsigned shift = 0; shift < 32; shift += 8) fold(static_cast<unsigned char>(handle->handle_type >> shift));
    const unsigned char* bytes = buffer + offsetof(struct file_handle, f_handle);
    for (unsigned i = 0; i < handle->handle_bytes && i < MAX_HANDLE_SZ; ++i) fold(bytes[i]);
    // 0 is kept for "no handle", so a fold that happens to give 0 becomes 1.
    return folded == 0 ? 1 : static_cast<std::int64_t>(folded);
}

bool ItemIdentity::isMetBy(const ItemIdentity& now) const {
    // With `born` 0 on either side, the recorded value is copied over and cannot make a
    // difference; 1500 against 1700 still does. Two unrecorded identities are equal too, so
    // isRecorded has to be asked separately.
    ItemIdentity asRecorded = now;
    if (born == 0 || now.born == 0) asRecorded.born = born;
    return asRecorded == *this;
}

}  // namespace platform
