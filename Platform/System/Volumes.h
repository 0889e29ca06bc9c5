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
    std::uint64_t mountId = 0;   // the kernel's identifier of the mount (as statx gives it)
    // The file system's device number as the table gives it ("7:3"): the same for every mount of one
    // file system, bind mounts included.
    std::string fileSystemNumber{};
    // The device or its disk says it is removable, sits on a USB, MMC or FireWire bus, or the desktop
    // mounted it for a user (/media/<user>/..., /run/media/<user>/...): USB disks often say
    // "removable" 0 in sysfs.
    bool removable = false;
    bool writable = false;       // not mounted read-only
    bool unmountable = false;    // a real block-device mount other than the root file system
    std::int64_t capacity = 0;   // bytes, as statvfs gave them when the table was read
    std::int64_t available = 0;  // bytes an unprivileged user may still write
    std::int64_t reserved = 0;   // free bytes kept for root alone, which no user can fill
    std::string mountOptions{};  // the mount's own, as the table gives them ("ro,nosuid,relatime")
    std::string superOptions{};  // the file system's, as the table gives them ("ro,allow_other,...")

    // The name shown for the volume: the last component of its mount point.
    std::string name() const;
};

class Volumes {
public:
    // The mounted volumes in mount-table order, from /proc/self/mountinfo and /sys.
    static std::vector<Volume> mounted();
    // The same from a given mount table file and sysfs root, so tests can describe a fixed world;
    // `desktopUser` is the login whose desktop mounts count as removable (none when empty).
    static std::vector<Volume> mounted(const std::string& mountInfoPath, const std::string& sysRoot,
                                       const std::string& desktopUser = {});

    // The trash "files" folders of user `uid` on the volume mounted at `mountPoint`, by the XDG trash
    // rules: <mount>/.Trash/<uid>/files when .Trash is a real folder with the sticky bit, then
    // <mount>/.Trash-<uid>/files. Each component below the mount is opened without following a
    // link and must be a folder; the per-user folder must belong to `uid`.
    static std::vector<std::string> userTrashFolders(const std::string& mountPoint, std::uint32_t uid);
    // The mounts that hold a user's files: block devices (less read-only images such as snaps and the
    // boot partitions), network shares, and memory file systems mounted where removable media go.
    static std::vector<Volume> storage(const std::string& mountInfoPath, const std::string& sysRoot);
    static bool holdsStorage(const Volume& volume);
    // Whether the mount table lists `device` at `mountPoint`, read without asking any file system.
    static bool isMounted(const std::string& mountInfoPath, const std::string& mountPoint, const std::string& device);

    // Whether the block device node `device` begins as an NTFS volume does ("NTFS    " in its boot
    // sector); false for any other file, or when it cannot be read. A stock device node is root's
    // and its disk group's alone: only root can ask.
    static bool hasNtfsSignature(const std::string& device);
    // The file-system type udev's probe found on the block device numbered `fileSystemNumber`
    // ("8:1", as a mount table gives it), from udev's database, which every user may read ("ntfs",
    // "vfat"...); empty when udev knows nothing of it.
    static std::string udevFileSystemType(const std::string& fileSystemNumber);
    // The label of the file system on that device as udev's probe found it (the NTFS volume name,
    // a FAT label), its bytes as written; empty when it has none or udev knows nothing of it.
    static std::string udevLabel(const std::string& fileSystemNumber);

    struct Space {
        std::int64_t capacity = 0;   // the file system's size (df's 1B-blocks)
        std::int64_t available = 0;  // df's Avail
        std::int64_t reserved = 0;   // free for root alone: capacity - used - available
    };
    // statvfs of the mount point, now.
    static std::optional<Space> space(const std::string& mountPoint);
    // The space statvfs's block counts (f_blocks, f_bfree, f_bavail, of f_frsize bytes) describe.
    static Space spaceOf(std::uint64_t blocks, std::uint64_t free, std::uint64_t available, std::uint64_t blockSize);
};

}  // namespace platform
