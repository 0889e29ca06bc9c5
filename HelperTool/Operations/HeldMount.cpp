#include "HelperTool/Operations/HeldMount.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "HelperTool/Operations/TrustedProgram.h"

namespace sweepora {
namespace {

using platform::FileDescriptor;

constexpr std::chrono::seconds mountTimeout(60);
// How often, and how far apart, a busy unmount is tried: half a second in all.
constexpr int busyTries = 20;
constexpr std::chrono::milliseconds busyPause(25);

std::string failed(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string procPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// The mount `fd` lies on and whether `fd` is that mount's top folder.
bool mountOf(int fd, std::uint64_t& id, bool& isRoot) {
    struct statx status {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &status) != 0 ||
        !(status.stx_mask & STATX_MNT_ID))
        return false;
    id = status.stx_mnt_id;
    isRoot = status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT && status.stx_attributes & STATX_ATTR_MOUNT_ROOT;
    return true;
}

// Whether only root and `requester` may change what the open folder holds.
bool onlyTheyChange(int folder, const Requester& requester) {
    struct stat status {};
    if (::fstat(folder, &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    if (status.st_uid != 0 && status.st_uid != requester.uid) return false;
    return !(status.st_mode & (S_IWGRP | S_IWOTH)) || (status.st_uid == 0 && (status.st_mode & S_ISVTX));
}

std::vector<std::string> componentsOf(const std::string& path) {
    std::vector<std::string> parts;
    for (std::size_t from = 1; from <= path.size();) {
        std::size_t end = path.find('/', from);
        if (end == std::string::npos) end = path.size();
        parts.push_back(path.substr(from, end - from));
        from = end + 1;
    }
    return parts;
}

// Opens the folder holding the last component of `path` as openPlace would; that component in `name`.
FileDescriptor openParent(const std::string& path, const Requester& requester, std::string& name, std::string& why) {
    const std::vector<std::string> parts = path.size() > 1 && path[0] == '/' ? componentsOf(path) : std::vector<std::string>{};
    for (const std::string& part : parts) {
        if (part.empty() || part == "." || part == "..") {
            why = path + " is not a plain absolute path";
            return FileDescriptor();
        }
    }
    if (parts.empty()) {
        why = path + " is not a plain absolute path";
        return FileDescriptor();
    }
    FileDescriptor at(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::string walked;
    for (std::size_t i = 0;; ++i) {
        if (!at.isOpen() || !onlyTheyChange(at.get(), requester)) {
            why = (walked.empty() ? "/" : walked) + " is a folder others may change, or no folder";
            return FileDescriptor();
        }
        if (i + 1 == parts.size()) break;
        walked += "/" + parts[i];
        at = FileDescriptor(::openat(at.get(), parts[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    name = parts.back();
    return at;
}

}  // namespace

FileDescriptor HeldMount::openPlace(const std::string& path, const Requester& requester, std::string& why) {
    std::string name;
    FileDescriptor parent = openParent(path, requester, name, why);
    if (!parent.isOpen()) return parent;
    FileDescriptor place(::openat(parent.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!place.isOpen()) why = failed("cannot open " + path);
    return place;
}

std::optional<HeldMount> HeldMount::hold(const platform::Volume& volume, const Requester& requester, std::string& why) {
    HeldMount held;
    held.parent_ = openParent(volume.mountPoint, requester, held.name_, why);
    if (!held.parent_.isOpen()) return std::nullopt;
    held.root_ = FileDescriptor(
        ::openat(held.parent_.get(), held.name_.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    std::uint64_t id = 0;
    bool isRoot = false;
    if (!held.root_.isOpen() || !mountOf(held.root_.get(), id, isRoot) || id != volume.mountId || !isRoot) {
        why = volume.mountPoint + " is not the mount the table names";
        return std::nullopt;
    }
    // What lies beneath the mount, seen in a copy of the holding folder's mount without the mounts
    // on it: the folder the volume covers, to be found again when it is gone.
    FileDescriptor bare(::open_tree(held.parent_.get(), "", OPEN_TREE_CLONE | OPEN_TREE_CLOEXEC | AT_EMPTY_PATH));
    FileDescriptor covered(bare.isOpen() ? ::openat(bare.get(), held.name_.c_str(),
                                                    O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                                         : -1);
    if (covered.isOpen()) held.covered_ = platform::ItemIdentity::of(covered.get());
    if (!held.covered_.isRecorded()) {
        why = failed("cannot see beneath " + volume.mountPoint);
        return std::nullopt;
    }
    return held;
}

bool HeldMount::isMountTop(int folder) {
    std::uint64_t id = 0;
    bool isRoot = true;
    return !mountOf(folder, id, isRoot) || isRoot;
}

bool HeldMount::topOwnedBy(std::uint32_t uid) const {
    struct stat status {};
    return root_.isOpen() && ::fstat(root_.get(), &status) == 0 && status.st_uid == uid;
}

std::optional<MountIdentity> HeldMount::mountIdentity() const {
    return root_.isOpen() ? MountIdentity::of(root_.get(), covered_) : std::nullopt;
}

bool HeldMount::remountReadWrite(std::string& why) const {
    FileDescriptor context(::fspick(root_.get(), "", FSPICK_EMPTY_PATH | FSPICK_CLOEXEC | FSPICK_NO_AUTOMOUNT));
    if (!context.isOpen() || ::fsconfig(context.get(), FSCONFIG_SET_FLAG, "rw", nullptr, 0) != 0 ||
        ::fsconfig(context.get(), FSCONFIG_CMD_RECONFIGURE, nullptr, nullptr, 0) != 0) {
        why = failed("cannot make the file system writable");
        return false;
    }
    mount_attr writable{};
    writable.attr_clr = MOUNT_ATTR_RDONLY;
    if (::mount_setattr(root_.get(), "", AT_EMPTY_PATH, &writable, sizeof writable) != 0) {
        why = failed("cannot make the mount writable");
        return false;
    }
    return true;
}

bool HeldMount::unmount(std::string& why) {
    // Never detached: a detached volume that a program still holds lives on out of sight, and the
    // stick is pulled out mid-write. A plain unmount fails while anything holds it, our own
    // descriptor too, which goes first. The name in the held parent then leads to the mount, seen
    // again as the one held right before: only root mounts over it, and it cannot be renamed here.
    const std::optional<MountIdentity> held = mountIdentity();
    root_ = FileDescriptor();
    const std::string place = procPath(parent_.get()) + "/" + name_;
    // A look through the mount point (another program's statfs of every mount, a path walked into
    // it) holds the mount for as long as the file system takes to answer: a busy unmount is tried
    // again for a short while, and what stays open on the volume outlasts that.
    for (int tries = 1;; ++tries) {
        FileDescriptor again(::open(place.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!held || !again.isOpen() || !isMountTop(again.get()) || MountIdentity::of(again.get(), covered_) != held) {
            why = "the mount is no longer where it was held";
            return false;
        }
        again = FileDescriptor();
        if (::umount2(place.c_str(), UMOUNT_NOFOLLOW) == 0) return true;
        if (errno != EBUSY || tries == busyTries) break;
        std::this_thread::sleep_for(busyPause);
    }
    why = errno == EBUSY ? failed("the volume is in use, close what is open on it") : failed("cannot unmount");
    return false;
}

FileDescriptor HeldMount::coveredFolder(std::string& why) const {
    FileDescriptor folder(::openat(parent_.get(), name_.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    std::uint64_t id = 0;
    bool isRoot = true;
    if (!folder.isOpen() || platform::ItemIdentity::of(folder.get()) != covered_ || !mountOf(folder.get(), id, isRoot) ||
        isRoot) {
        why = "the folder beneath the mount was changed";
        return FileDescriptor();
    }
    return folder;
}

std::optional<MountIdentity> mountOnto(const std::string& type, const std::string& device, const std::string& options,
                                       int target, const std::string& stagingFolder, std::string& why) {
    std::string staging = stagingFolder + "/ntfs-XXXXXX";
    if (!::mkdtemp(staging.data())) {
        why = failed("cannot make a folder in " + stagingFolder);
        return std::nullopt;
    }
    platform::ProcessOptions timed;
    timed.timeout = mountTimeout;
    std::vector<std::string> arguments{"-t", type, "-o", options, "--", device, staging};
    // Any other type is a kernel driver's, mounted by the kernel itself: Debian's mount.ntfs helper
    // would hand it to NTFS-3G instead.
    if (type != "ntfs-3g") arguments.insert(arguments.begin(), "-i");
    const platform::ProcessResult ran = TrustedProgram::run("mount", arguments, timed);
    FileDescriptor mounted(::open(staging.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    std::uint64_t id = 0;
    bool isRoot = false;
    std::optional<MountIdentity> placed;
    const platform::ItemIdentity covered = platform::ItemIdentity::of(target);
    if (!ran.succeeded()) {
        why = "mount failed with status " + std::to_string(ran.exitStatus);
    } else if (!mounted.isOpen() || !mountOf(mounted.get(), id, isRoot) || !isRoot) {
        why = "the " + type + " mount made nothing";
    } else {
        // A copy of the mount, detached, moves wherever its target is, whatever the propagation of
        // the folders around; the volume lives on in it when the first is taken away.
        FileDescriptor copy(::open_tree(mounted.get(), "", OPEN_TREE_CLONE | OPEN_TREE_CLOEXEC | AT_EMPTY_PATH));
        if (copy.isOpen() &&
            ::move_mount(copy.get(), "", target, "", MOVE_MOUNT_F_EMPTY_PATH | MOVE_MOUNT_T_EMPTY_PATH) == 0)
            placed = MountIdentity::of(copy.get(), covered).value_or(MountIdentity{});
        else
            why = failed("cannot move the mount into place");
    }
    mounted = FileDescriptor();
    if (isRoot) ::umount2(staging.c_str(), MNT_DETACH);
    ::rmdir(staging.c_str());
    return placed;
}

}  // namespace sweepora
