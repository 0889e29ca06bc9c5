#include "Platform/Foundation/ItemIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <chrono>

namespace platform {

namespace {

std::int64_t nanoseconds(const Date& date) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(date.time_since_epoch()).count();
}

std::int64_t nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

ItemIdentity ItemIdentity::of(const ResourceValues& item) {
    if (item.isDirectory)
        return {item.device, item.inode, -1, 0, 0, item.creationDate ? nanoseconds(*item.creationDate) : 0};
    if (!item.isRegularFile) return {item.device, item.inode, -1, 0, 0};
    return {item.device, item.inode, item.fileSize.value_or(0), nanoseconds(item.modificationDate),
            nanoseconds(item.statusChangeDate)};
}

ItemIdentity ItemIdentity::of(const struct stat& item) {
    const std::uint64_t device = (static_cast<std::uint64_t>(major(item.st_dev)) << 32) | minor(item.st_dev);
    if (!S_ISREG(item.st_mode)) return {device, item.st_ino, -1, 0, 0};
    return {device, item.st_ino, static_cast<std::int64_t>(item.st_size), nanoseconds(item.st_mtim),
            nanoseconds(item.st_ctim)};
}

ItemIdentity ItemIdentity::of(int descriptor) {
    struct statx item {};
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
            return {device, item.stx_ino, -1, 0, 0, item.stx_mask & STATX_BTIME ? time(item.stx_btime) : 0};
        default:
            return {device, item.stx_ino, -1, 0, 0};
    }
}

bool ItemIdentity::isMetBy(const ItemIdentity& now) const {
    ItemIdentity asRecorded = now;
    if (born == 0 || now.born == 0) asRecorded.born = born;
    return asRecorded == *this;
}

}  // namespace platform
