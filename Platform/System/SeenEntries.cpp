#include "Platform/System/SeenEntries.h"

#include <sys/stat.h>

#include <algorithm>

namespace platform {

SeenEntries::Entry SeenEntries::of(const struct stat& folder, const struct stat& entry) {
    return {folder.st_ino, entry.st_ino, static_cast<std::uint32_t>(entry.st_mode & S_IFMT)};
}

void SeenEntries::add(const struct stat& folder, const struct stat& entry) { entries_.push_back(of(folder, entry)); }

void SeenEntries::seal() { std::sort(entries_.begin(), entries_.end()); }

bool SeenEntries::holds(const struct stat& folder, const struct stat& entry) const {
    return std::binary_search(entries_.begin(), entries_.end(), of(folder, entry));
}

}  // namespace platform
