#include "Platform/System/SeenEntries.h"

#include <sys/stat.h>

#include <algorithm>
#include <tuple>

namespace platform {

namespace {

std::int64_t nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

SeenEntries::Entry SeenEntries::of(const struct stat& folder, const struct stat& entry) {
    const bool file = S_ISREG(entry.st_mode);
    return {folder.st_ino,
            static_cast<std::uint64_t>(entry.st_dev),
            entry.st_ino,
            static_cast<std::uint32_t>(entry.st_mode & S_IFMT),
            nanoseconds(entry.st_ctim),
            file ? nanoseconds(entry.st_mtim) : 0,
            file ? static_cast<std::int64_t>(entry.st_size) : 0};
}

void SeenEntries::add(const struct stat& folder, const struct stat& entry) { entries_.push_back(of(folder, entry)); }

void SeenEntries::seal() { std::sort(entries_.begin(), entries_.end()); }

SeenEntries::Met SeenEntries::met(const struct stat& folder, const struct stat& entry) const {
    const Entry now = of(folder, entry);
    // The same place and number, in the order entries are sorted: one at most, of any times.
    const auto place = [](const Entry& e) { return std::tie(e.folder, e.device, e.inode, e.kind); };
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), now,
                                        [&](const Entry& a, const Entry& b) { return place(a) < place(b); });
    if (found == entries_.end() || place(*found) != place(now)) return Met::unseen;
    if (*found == now) return Met::asSeen;
    return S_ISDIR(entry.st_mode) ? Met::folderChanged : Met::unseen;
}

}  // namespace platform
