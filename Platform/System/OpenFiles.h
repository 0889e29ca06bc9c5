#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace platform {

// The files that running processes hold open, by identity (device as major << 32 | minor, inode),
// as far as this user may look into /proc/<pid>/fd. A snapshot: files opened later are not in it.
class OpenFiles {
public:
    static OpenFiles snapshot(const std::string& procRoot = "/proc");
    bool contains(std::uint64_t device, std::uint64_t inode) const { return open_.contains({device, inode}); }

private:
    std::set<std::pair<std::uint64_t, std::uint64_t>> open_;
};

// The effective user id of this process.
std::uint32_t effectiveUserID();

}  // namespace platform
