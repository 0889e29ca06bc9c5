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

void SeenEntries::add(const struct stat& folder, const struct stat& entry) {
    entries_.push_back(of(folder, entry));
    if (!S_ISDIR(entry.st_mode) && entry.st_nlink > 1)
        linked_.push_back({static_cast<std::uint64_t>(entry.st_dev), entry.st_ino});
}

void SeenEntries::seal() {
    std::sort(entries_.begin(), entries_.end());
    std::sort(linked_.begin(), linked_.end());
    // Each item once, with its names; one met under a single name needs no place.
    std::vector<Linked> counted;
    for (const Linked& name : linked_) {
        if (!counted.empty() && counted.back().device == name.device && counted.back().inode == name.inode)
            ++counted.back().names;
        else
            counted.push_back(name);
    }
    std::erase_if(counted, [](const Linked& item) { return item.names < 2; });
    linked_ = std::move(counted);
}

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

std::size_t SeenEntries::namesMet(const struct stat& entry) const {
    const Linked item{static_cast<std::uint64_t>(entry.st_dev), entry.st_ino};
    const auto found = std::lower_bound(linked_.begin(), linked_.end(), item, [](const Linked& a, const Linked& b) {
        return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
    });
    return found != linked_.end() && found->device == item.device && found->inode == item.inode ? found->names : 1;
}

}  // namespace platform
