/*
 * Removing one name of a hard-linked file changes its ctime, which would make its remaining names
 * look altered. The table keeps, by device and inode, the ctime first seen and the one our last
 * unlink left, and swaps the first back in. Call holdBeforeUnlinking before each unlink and
 * unlinked after it.
 */
#include "Platform/System/HeldLinks.h"

#include <fcntl.h>

namespace platform {

namespace {

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

struct stat HeldLinks::asSeen(const struct stat& entry) const {
    const auto found = held_.find({entry.st_dev, entry.st_ino});
    // With 100 seen and 250 left by our unlink, an entry at 250 is given back as 100, while one at
    // 300 stays 300 and shows as changed.
    if (found == held_.end() || !sameTime(entry.st_ctim, found->second.ourChange)) return entry;
    struct stat seen = entry;
    seen.st_ctim = found->second.seenChange;
    return seen;
}

bool HeldLinks::holdBeforeUnlinking(int folder, const std::string& name, const struct stat& entry,
                                    const struct stat& seen, std::size_t names) {
    // One held already is this one: no other file can have its number meanwhile.
    if (names < 2 || held_.size() >= maxHeld || held_.contains({entry.st_dev, entry.st_ino})) return true;
    FileDescriptor file(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened {};
    // Out of descriptors, say: not held, and its later names look changed.
    if (!file.isOpen() || ::fstat(file.get(), &opened) != 0) return true;
    if (opened.st_dev != entry.st_dev || opened.st_ino != entry.st_ino || opened.st_mode != entry.st_mode ||
        !sameTime(opened.st_ctim, entry.st_ctim))
        return false;
    held_.emplace(Number{entry.st_dev, entry.st_ino}, Held{std::move(file), seen.st_ctim, entry.st_ctim, names});
    return true;
}

void HeldLinks::unlinked(const struct stat& entry) {
    const auto found = held_.find({entry.st_dev, entry.st_ino});
    if (found == held_.end()) return;
    struct stat now {};
    // For `names` 3, the third call reaches 0 and drops the entry.
    if (::fstat(found->second.file.get(), &now) != 0 || --found->second.namesLeft == 0) {
        held_.erase(found);
        return;
    }
    found->second.ourChange = now.st_ctim;
}

}  // namespace platform
