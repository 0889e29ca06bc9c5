#include "HelperTool/Operations/NtfsWriteAccess.h"

#include "HelperTool/Operations/HeldMount.h"
#include "HelperTool/Operations/RequestKey.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/FileSecurity.h"
#include "Platform/System/SystemLog.h"

#include <optional>

namespace sweepora {
namespace {

constexpr std::int64_t deviceMark = -2;
constexpr std::int64_t mountPathMark = -3;

// An NTFS volume by its mount entry. The kernel's NTFS drivers mount nothing else; a FUSE block
// mount may be any FUSE file system on any device, so it counts only when its device carries the
// NTFS signature.
bool isNtfs(const platform::Volume& volume) {
    if (volume.fileSystemType == "ntfs" || volume.fileSystemType == "ntfs3") return true;
    return volume.fileSystemType == "fuseblk" && platform::Volumes::hasNtfsSignature(volume.device);
}

// Mounts `device` read-write through NTFS-3G onto the open folder `target`, its files given to
// `requester` (uid, gid, umask 077) rather than opened to every user. nosuid, nodev: the volume
// may be the requester's own making, whose set-uid programs and device nodes (a user mapping on
// the volume gives them any owner) root must not honour.
void mountThroughNtfs3g(const std::string& device, int target, const std::string& stagingFolder,
                        const Requester& requester) {
    const std::string owner = "uid=" + std::to_string(requester.uid) + ",gid=" + std::to_string(requester.gid);
    std::string why;
    if (!mountNtfs3gOnto(device, "rw,nosuid,nodev," + owner + ",umask=077", target, stagingFolder, why))
        SWEEPORA_SYSLOG(error, "cannot mount " + device + ": " + why);
}

// The mount of the table's `volume`, held, for `requester`; nothing (and a log line) when it is not
// where the table says or lies where someone else could swap it.
std::optional<HeldMount> held(const platform::Volume& volume, const Requester& requester) {
    std::string why;
    std::optional<HeldMount> mount = HeldMount::hold(volume, requester, why);
    if (!mount) SWEEPORA_SYSLOG(error, "not touching " + volume.mountPoint + ": " + why);
    return mount;
}

bool logged(bool done, const std::string& why) {
    if (!done) SWEEPORA_SYSLOG(error, why);
    return done;
}

}  // namespace

void NtfsWriteAccess::handleUSB(const Folders& folder, const Requester& requester) const {
    for (const auto& entry : folder) {
        const std::string& mountPath = entry.first;
        std::optional<platform::Volume> volume = isPlainPath(mountPath) ? settings_.mountAt(mountPath) : std::nullopt;
        if (!volume || !platform::FileSecurity::isBlockDevice(volume->device) || !isNtfs(*volume)) {
            SWEEPORA_SYSLOG(notice, "no NTFS volume mounted at " + mountPath);
            continue;
        }
        const bool remounts = volume->fileSystemType == "ntfs3";
        // NTFS-3G keeps writing refused after a remount, and the older kernel driver cannot write:
        // the volume is mounted again, through NTFS-3G, where it was. A writable one stays as it is.
        if (!remounts && volume->writable) continue;
        std::optional<HeldMount> mount = held(*volume, requester);
        if (!mount) continue;
        std::string why;
        if (remounts) {
            logged(mount->remountReadWrite(why), why);
        } else if (logged(mount->unmount(why), why)) {
            platform::FileDescriptor place = mount->coveredFolder(why);
            if (logged(place.isOpen(), why))
                mountThroughNtfs3g(volume->device, place.get(), settings_.stagingFolder, requester);
        }
    }
}

void NtfsWriteAccess::addFileToNTFS(const Folders& folder, const Requester& requester) const {
    std::optional<std::string> deviceName;
    std::string mountPath = settings_.ntfsMountPoint;
    std::optional<std::string> file;
    for (const auto& [key, marks] : folder) {
        std::int64_t mark = marks.empty() ? 0 : marks.front();
        if (mark == deviceMark) deviceName = key;
        else if (mark == mountPathMark) mountPath = key;
        else file = key;
    }
    if (!deviceName || !isPlainPath(mountPath) || (file && !isPlainPath(*file))) return;
    std::string device = platform::path::join(settings_.deviceFolder, *deviceName);
    if (!isPlainName(*deviceName) || !platform::FileSecurity::isBlockDevice(device)) {
        SWEEPORA_SYSLOG(error, "not a block device: " + device);
        return;
    }
    if (!platform::FileManager::isDirectory(settings_.ntfsMountPoint) &&
        platform::FileManager::createDirectory(settings_.ntfsMountPoint))
        return;
    // What is mounted there, as the mount table tells it: only that device's own NTFS mount (or
    // one of ours at the NTFS mount point) is let go, never another volume the request names.
    std::string why;
    if (std::optional<platform::Volume> mounted = settings_.mountAt(mountPath)) {
        if (mounted->device != device || !isNtfs(*mounted)) {
            SWEEPORA_SYSLOG(error, mountPath + " holds no NTFS volume of " + device);
            return;
        }
        std::optional<HeldMount> mount = held(*mounted, requester);
        if (!mount || !logged(mount->unmount(why), why)) return;
    }
    // Root's own place: only root can change the folders on the way to it.
    platform::FileDescriptor place = HeldMount::openPlace(settings_.ntfsMountPoint, Requester{0, 0}, why);
    if (logged(place.isOpen(), why)) mountThroughNtfs3g(device, place.get(), settings_.stagingFolder, requester);
}

}  // namespace sweepora
