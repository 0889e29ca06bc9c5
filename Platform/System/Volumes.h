#pragma once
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

    // The name shown for the volume: the last component of its mount point.
    std::string name() const;
};

class Volumes {
public:
    // The mounted volumes in mount-table order, from /proc/self/mountinfo and /sys.
    static std::vector<Volume> mounted();
    // The same from a given mount table file and sysfs root, so tests can describe a fixed world.
    static std::vector<Volume> mounted(const std::string& mountInfoPath, const std::string& sysRoot);
};

}  // namespace platform
