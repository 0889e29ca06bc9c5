#include "Platform/Foundation/ItemIdentity.h"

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

}  // namespace platform
