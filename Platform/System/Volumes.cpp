/*
 * Turns the lines of a mount table into Volume records and answers questions about mounts and
 * devices. Each line passes through parseLine, then takes its sizes from statvfs and its flags
 * from sysfs, its options and its mount point; a line that does not parse is skipped. holdsStorage
 * judges a record by its fields alone, while the trash, signature, label and space queries ask the
 * file system, device node or udev afresh. Nothing is cached between calls, so an answer holds for
 * the moment it was read.
 */
#include "Platform/System/Volumes.h"

#include <fcntl.h>
#include <libudev.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Foundation/FileDescriptor.h"

namespace platform {
namespace {

// mountinfo escapes space, tab, newline and backslash as \ooo.
std::string unescape(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // The bound lets the third digit be the field's last character: in "\040" the backslash is
        // at 0 and 3 < 4. A shorter or non-octal sequence is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                // stoi cannot throw here, as all three characters are known to be octal digits:
                // "040" gives 32, a space.
                out += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool readFlag(const std::string& path) {
    // A missing or empty file fails the extraction and so counts as "not set".
    std::ifstream in(path);
    char value = '0';
    return in >> value && value == '1';
}

// A partition's own folder has no "removable" file; its disk (the parent folder) has. The device's
// place in the device tree names the bus it hangs on.
bool isRemovable(const std::string& sysRoot, const std::string& majorMinor) {
    // This entry is a link to the device's real folder. The kernel follows it before applying
    // "..", so for partition 8:1 "/../removable" is looked up in its disk's folder, not in
    // dev/block.
    const std::string device = sysRoot + "/dev/block/" + majorMinor;
    if (readFlag(device + "/removable") || readFlag(device + "/../removable")) return true;
    std::error_code error;
    // Resolving the link yields the path through the device tree, whose components name the buses.
    // The error overload turns a number sysfs does not know into false instead of an exception.
    const auto place = std::filesystem::canonical(device, error);
    if (error) return false;
    for (const auto& part : place) {
        const std::string name = part.native();
        // "fw" counts only with a digit after it, so "fw0" matches and a longer word such as
        // "fwnode" does not.
        if (name.starts_with("usb") || name.starts_with("mmc") || name.starts_with("firewire") ||
            (name.size() > 2 && name.starts_with("fw") && std::isdigit(static_cast<unsigned char>(name[2]))))
            return true;
    }
    return false;
}

bool isDesktopMount(const std::string& mountPoint, const std::string& user) {
    if (user.empty()) return false;
    // The closing slash and the size test demand something below the user's folder:
    // /media/<user>/DISK matches, while /media/<user> and /media/<user>2/DISK do not.
    for (const std::string& base : {"/media/" + user + "/", "/run/media/" + user + "/"})
        if (mountPoint.starts_with(base) && mountPoint.size() > base.size()) return true;
    return false;
}

std::string loginOfThisUser() {
    // Backs the strings `entry` points to, so the name must be copied out before it goes. A failed
    // lookup gives an empty login, which turns the desktop-mount rule off.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
    return found->pw_name;
}

// The folder `name` inside the open folder `parent`, opened without following a link.
int openFolderAt(int parent, const std::string& name) {
    // O_NOFOLLOW guards only the last component, so `name` must be a single one; isTrashFolder
    // therefore descends one level at a time.
    return ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// True when every one of `components` below the open folder `mount` is a real folder (no link
// followed) that `check` accepts, given its position and status.
bool isTrashFolder(int mount, const std::vector<std::string>& components,
                   const std::function<bool(std::size_t index, const struct stat& st)>& check) {
    // The walk starts on a duplicate, leaving `mount` open for the caller's next walk.
    FileDescriptor at{::fcntl(mount, F_DUPFD_CLOEXEC, 0)};
    for (std::size_t i = 0; i < components.size(); ++i) {
        FileDescriptor next{openFolderAt(at.get(), components[i])};
        struct stat st {};
        // The status comes from the open descriptor, not from a second path lookup, so the folder
        // checked is the very one the next step descends from.
        if (!next.isOpen() || ::fstat(next.get(), &st) != 0 || !check(i, st)) return false;
        at = std::move(next);
    }
    return true;
}

// id parent major:minor root mountpoint options [optional...] - fstype source superoptions
bool parseLine(const std::string& line, Volume& volume) {
    std::istringstream fields(line);
    std::string id, parent, root, mountPoint, field;
    if (!(fields >> id >> parent >> volume.fileSystemNumber >> root >> mountPoint >> volume.mountOptions)) return false;
    // The number of optional fields varies, so they are skipped up to the lone "-". A line without
    // one runs to its end here, and the next read rejects it.
    while (fields >> field && field != "-") {
    }
    if (!(fields >> volume.fileSystemType >> volume.device)) return false;
    fields >> volume.superOptions;
    // Unescaping must wait until the line is split: "/media/My\040Disk" is one field, but with its
    // space restored it would be read as two.
    volume.mountPoint = unescape(mountPoint);
    volume.device = unescape(volume.device);
    volume.mountId = std::strtoull(id.c_str(), nullptr, 10);
    return true;
}

}  // namespace

std::string Volume::name() const {
    // The root needs its own case, since the text after its only slash is empty.
    if (mountPoint == "/") return "/";
    auto slash = mountPoint.find_last_of('/');
    return slash == std::string::npos ? mountPoint : mountPoint.substr(slash + 1);
}

std::vector<Volume> Volumes::mounted() { return mounted("/proc/self/mountinfo", "/sys", loginOfThisUser()); }

std::vector<Volume> Volumes::mounted(const std::string& mountInfoPath, const std::string& sysRoot,
                                     const std::string& desktopUser) {
    std::vector<Volume> volumes;
    std::ifstream in(mountInfoPath);
    std::string line;
    while (std::getline(in, line)) {
        Volume volume;
        if (!parseLine(line, volume)) continue;
        struct statvfs info {};
        // Commas on both ends make "ro" match only as a whole option: "ro,nosuid" matches,
        // "rw,errors=remount-ro" does not.
        bool readOnly = (',' + volume.mountOptions + ',').find(",ro,") != std::string::npos;
        // When statvfs fails the volume is still listed, with sizes of 0 and `writable` decided by
        // the mount options alone.
        if (statvfs(volume.mountPoint.c_str(), &info) == 0) {
            // The file system itself can be read-only under a mount whose own options say "rw".
            readOnly = readOnly || (info.f_flag & ST_RDONLY);
            const Space space = spaceOf(info.f_blocks, info.f_bfree, info.f_bavail, info.f_frsize);
            volume.capacity = space.capacity;
            volume.available = space.available;
            volume.reserved = space.reserved;
        }
        volume.writable = !readOnly;
        bool blockDevice = volume.device.rfind("/dev/", 0) == 0;
        volume.removable =
            blockDevice && (isRemovable(sysRoot, volume.fileSystemNumber) || isDesktopMount(volume.mountPoint, desktopUser));
        volume.unmountable = blockDevice && volume.mountPoint != "/";
        volumes.push_back(std::move(volume));
    }
    return volumes;
}

bool Volumes::isMounted(const std::string& mountInfoPath, const std::string& mountPoint, const std::string& device) {
    std::ifstream in(mountInfoPath);
    std::string line;
    while (std::getline(in, line)) {
        Volume volume;
        // Both fields are compared unescaped, so callers pass plain paths. Mounts can be stacked
        // on one folder, hence the search goes on past a line with the right mount point but
        // another device.
        if (parseLine(line, volume) && volume.mountPoint == mountPoint && volume.device == device)
            return true;
    }
    return false;
}

bool Volumes::holdsStorage(const Volume& volume) {
    // Matches the folder itself or what lies below it: "/mnt" covers "/mnt/a" but not "/mnt2".
    const auto under = [&](const std::string& folder) {
        return volume.mountPoint == folder || volume.mountPoint.rfind(folder + "/", 0) == 0;
    };
    const std::string& type = volume.fileSystemType;
    // Network shares and tmpfs have to be settled before the device test, which would turn them
    // away for lacking a /dev/ source.
    if (type == "nfs" || type == "nfs4" || type == "cifs" || type == "smb3" || type == "fuse.sshfs") return true;
    if (type == "tmpfs") return under("/media") || under("/mnt") || under("/run/media");
    if (volume.device.rfind("/dev/", 0) != 0) return false;
    if (type == "squashfs") return false;  // snaps and other read-only images
    return !under("/boot") && !under("/snap") && !under("/efi");
}

std::vector<Volume> Volumes::storage(const std::string& mountInfoPath, const std::string& sysRoot) {
    std::vector<Volume> kept;
    // No login is passed, so `removable` rests on sysfs alone in these records.
    for (auto& volume : mounted(mountInfoPath, sysRoot))
        if (holdsStorage(volume)) kept.push_back(std::move(volume));
    return kept;
}

bool Volumes::hasNtfsSignature(const std::string& device) {
    constexpr std::string_view signature = "NTFS    ";
    constexpr off_t signatureOffset = 3;
    // Not blocking: a node swapped for a FIFO must not hold the caller.
    const FileDescriptor node{::open(device.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    struct stat st {};
    // The type is checked on what was actually opened, so a regular file or FIFO at that path is
    // refused before anything is read.
    if (!node.isOpen() || ::fstat(node.get(), &st) != 0 || !S_ISBLK(st.st_mode)) return false;
    char read[signature.size()];
    // A failed or short read ends the test before the buffer, which is then not fully set, is
    // compared.
    return ::pread(node.get(), read, sizeof read, signatureOffset) == static_cast<ssize_t>(sizeof read) &&
           std::string_view(read, sizeof read) == signature;
}

namespace {

// The property `name` of the block device numbered `fileSystemNumber` in udev's database; empty
// when udev knows nothing of it.
std::string udevProperty(const std::string& fileSystemNumber, const char* name) {
    unsigned high = 0, low = 0;
    char end = 0;
    // The extra %c catches trailing text: "8:1" converts two items, "8:1x" three and "8" one, and
    // only two is accepted.
    if (std::sscanf(fileSystemNumber.c_str(), "%u:%u%c", &high, &low, &end) != 2) return {};
    // Declared before the device so that it is released after it.
    const std::unique_ptr<udev, decltype(&udev_unref)> context(udev_new(), udev_unref);
    if (!context) return {};
    const std::unique_ptr<udev_device, decltype(&udev_device_unref)> device(
        udev_device_new_from_devnum(context.get(), 'b', makedev(high, low)), udev_device_unref);
    const char* value = device ? udev_device_get_property_value(device.get(), name) : nullptr;
    // The text belongs to the device object, so it is copied into the result before that is
    // released.
    return value ? value : "";
}

// udev's encoded text: a byte it would not keep as it is, such as a blank, is written \xHH.
std::string decodedUdevText(const std::string& encoded) {
    const auto hex = [](char digit) { return std::isxdigit(static_cast<unsigned char>(digit)) != 0; };
    std::string text;
    for (std::size_t at = 0; at < encoded.size(); ++at) {
        // Four characters are needed, as in "\x20" with its last digit at index 3. The step of 3
        // plus the loop's own lands after them, so "My\x20Disk" becomes "My Disk"; a malformed
        // sequence stays as written.
        if (encoded.compare(at, 2, "\\x") == 0 && at + 3 < encoded.size() && hex(encoded[at + 2]) &&
            hex(encoded[at + 3])) {
            text += static_cast<char>(std::stoi(encoded.substr(at + 2, 2), nullptr, 16));
            at += 3;
        } else {
            text += encoded[at];
        }
    }
    return text;
}

}  // namespace

std::string Volumes::udevFileSystemType(const std::string& fileSystemNumber) {
    return udevProperty(fileSystemNumber, "ID_FS_TYPE");
}

std::string Volumes::udevLabel(const std::string& fileSystemNumber) {
    const std::string encoded = udevProperty(fileSystemNumber, "ID_FS_LABEL_ENC");
    // The plain property is only a fallback for when the encoded one is absent or empty.
    return encoded.empty() ? udevProperty(fileSystemNumber, "ID_FS_LABEL") : decodedUdevText(encoded);
}

std::optional<Volumes::Space> Volumes::space(const std::string& mountPoint) {
    struct statvfs info {};
    if (statvfs(mountPoint.c_str(), &info) != 0) return std::nullopt;
    return spaceOf(info.f_blocks, info.f_bfree, info.f_bavail, info.f_frsize);
}

Volumes::Space Volumes::spaceOf(std::uint64_t blocks, std::uint64_t free, std::uint64_t available,
                                std::uint64_t blockSize) {
    const auto bytes = [&](std::uint64_t count) { return static_cast<std::int64_t>(count * blockSize); };
    // The counts are unsigned, so the comparison keeps the difference from wrapping when more is
    // available than free. With 1,000 blocks of 4,096 bytes, 300 free and 250 available, capacity
    // is 4,096,000, available 1,024,000 and reserved 50 blocks, 204,800.
    return Space{bytes(blocks), bytes(available), free > available ? bytes(free - available) : 0};
}

std::vector<std::string> Volumes::userTrashFolders(const std::string& mountPoint, std::uint32_t uid) {
    std::vector<std::string> folders;
    // The mount point itself may be reached through a link; links are refused only below it.
    const FileDescriptor mount{::open(mountPoint.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (!mount.isOpen()) return folders;
    const std::string user = std::to_string(uid);
    const auto ownFolder = [uid](const struct stat& st) { return st.st_uid == uid; };
    // Position 0 is .Trash, which needs the sticky bit; position 1 is the user's folder, which
    // must be theirs; "files" need only be a real folder.
    const bool shared = isTrashFolder(mount.get(), {".Trash", user, "files"}, [&](std::size_t i, const struct stat& st) {
        if (i == 0) return (st.st_mode & S_ISVTX) != 0;
        return i != 1 || ownFolder(st);
    });
    if (shared) folders.push_back(mountPoint + "/.Trash/" + user + "/files");
    // Here the user's folder comes first, so ownership is checked at position 0.
    const bool own = isTrashFolder(mount.get(), {".Trash-" + user, "files"},
                                   [&](std::size_t i, const struct stat& st) { return i != 0 || ownFolder(st); });
    if (own) folders.push_back(mountPoint + "/.Trash-" + user + "/files");
    return folders;
}

}  // namespace platform
