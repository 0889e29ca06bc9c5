#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One mounted file system, as the mount table and statvfs describe it.
struct Volume {
    std::string mountPoint;      // bytes, with the mount table's octal escapes undone
    std::string fileSystemType;  // "vfat", "exfat", "ext4", "hfsplus"...
    std::string device;          // the mount source, e.g. "/dev/sdb1"
    bool removable = false;      // the backing block device (or its parent disk) says it is removable
    bool writable = false;       // not mounted read-only
    bool unmountable = false;    // a real block-device mount other than the root file system
    std::int64_t capacity = 0;   // bytes, as statvfs gave them when the table was read
    std::int64_t available = 0;  // bytes an unprivileged user may still write

    // The name shown for the volume: the last component of its mount point.
    std::string name() const;
};

class Volumes {
public:
    // The mounted volumes in mount-table order, from /proc/self/mountinfo and /sys.
    static std::vector<Volume> mounted();
    // The same from a given mount table file and sysfs root, so tests can describe a fixed world.
    static std::vector<Volume> mounted(const std::string& mountInfoPath, const std::string& sysRoot);
    // The mounts that hold a user's files: block devices (less read-only images such as snaps and the
    // boot partitions), network shares, and memory file systems mounted where removable media go.
    static std::vector<Volume> storage(const std::string& mountInfoPath, const std::string& sysRoot);
    static bool holdsStorage(const Volume& volume);

    struct Space {
        std::int64_t capacity = 0;
        std::int64_t available = 0;
    };
    // statvfs of the mount point, now.
    static std::optional<Space> space(const std::string& mountPoint);
};

}  // namespace platform
