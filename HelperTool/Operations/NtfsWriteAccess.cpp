#include "HelperTool/Operations/NtfsWriteAccess.h"

#include "HelperTool/Operations/HeldMount.h"
#include "HelperTool/Operations/RequestKey.h"
#include "HelperTool/Operations/TextChecks.h"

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
bool mountThroughNtfs3g(const std::string& device, int target, const std::string& stagingFolder,
                        const Requester& requester, std::string& why) {
    const std::string owner = "uid=" + std::to_string(requester.uid) + ",gid=" + std::to_string(requester.gid);
    if (mountNtfs3gOnto(device, "rw,nosuid,nodev," + owner + ",umask=077", target, stagingFolder, why)) return true;
    why = "cannot mount " + device + ": " + why;
    return false;
}

// What went wrong, volume by volume: logged and answered.
class Report {
public:
    // `done`, after noting `why` for `path` when it is false.
    bool check(bool done, const std::string& path, const std::string& why) {
        if (done) return true;
        const std::string said = path + ": " + why;
        SWEEPORA_SYSLOG(error, said);
        answer_.result = false;
        // Paths are bytes; the answer carries text.
        answer_.folders[isValidUtf8(said) ? said : "Error"] = {};
        return false;
    }
    NtfsWriteAccess::Answer answer() const { return answer_; }

private:
    NtfsWriteAccess::Answer answer_;
};

// The mount of the table's `volume`, held, for `requester`; nothing (and `why`) when it is not
// where the table says, lies where someone else could swap it, or is to be unmounted (`unmounts`)
// and is not the volume's only mount: NTFS-3G opens the device exclusively, so while another mount
// of it stays, the volume cannot be mounted again once this one is gone.
std::optional<HeldMount> held(const platform::Volume& volume, bool unmounts, const NtfsSettings& settings,
                              const Requester& requester, std::string& why) {
    if (const std::size_t mounts = unmounts ? settings.mountsOf(volume) : 1; mounts > 1) {
        why = "the volume is mounted " + std::to_string(mounts) + " times: unmount the others first";
        return std::nullopt;
    }
    return HeldMount::hold(volume, requester, why);
}

}  // namespace

NtfsWriteAccess::Answer NtfsWriteAccess::handleUSB(const Folders& folder, const Requester& requester) const {
    Report report;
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
        std::string why;
        std::optional<HeldMount> mount = held(*volume, !remounts, settings_, requester, why);
        if (!report.check(mount.has_value(), mountPath, why)) continue;
        if (remounts) {
            report.check(mount->remountReadWrite(why), mountPath, why);
        } else if (report.check(mount->unmount(why), mountPath, why)) {
            platform::FileDescriptor place = mount->coveredFolder(why);
            if (report.check(place.isOpen(), mountPath, why))
                report.check(mountThroughNtfs3g(volume->device, place.get(), settings_.stagingFolder, requester, why),
                             mountPath, why);
        }
    }
    return report.answer();
}

NtfsWriteAccess::Answer NtfsWriteAccess::addFileToNTFS(const Folders& folder, const Requester& requester) const {
    std::optional<std::string> deviceName;
    std::string mountPath = settings_.ntfsMountPoint;
    std::optional<std::string> file;
    for (const auto& [key, marks] : folder) {
        std::int64_t mark = marks.empty() ? 0 : marks.front();
        if (mark == deviceMark) deviceName = key;
        else if (mark == mountPathMark) mountPath = key;
        else file = key;
    }
    Report report;
    if (!report.check(deviceName && isPlainPath(mountPath) && (!file || isPlainPath(*file)), mountPath,
                      "the request names no device, or a path that is not plain"))
        return report.answer();
    std::string device = platform::path::join(settings_.deviceFolder, *deviceName);
    if (!report.check(isPlainName(*deviceName) && platform::FileSecurity::isBlockDevice(device), device,
                      "not a block device"))
        return report.answer();
    if (!platform::FileManager::isDirectory(settings_.ntfsMountPoint) &&
        !report.check(!platform::FileManager::createDirectory(settings_.ntfsMountPoint), settings_.ntfsMountPoint,
                      "cannot be made"))
        return report.answer();
    // What is mounted there, as the mount table tells it: only that device's own NTFS mount (or
    // one of ours at the NTFS mount point) is let go, never another volume the request names.
    std::string why;
    if (std::optional<platform::Volume> mounted = settings_.mountAt(mountPath)) {
        if (!report.check(mounted->device == device && isNtfs(*mounted), mountPath, "holds no NTFS volume of " + device))
            return report.answer();
        std::optional<HeldMount> mount = held(*mounted, true, settings_, requester, why);
        if (!report.check(mount.has_value(), mountPath, why) || !report.check(mount->unmount(why), mountPath, why))
            return report.answer();
    }
    // Root's own place: only root can change the folders on the way to it.
    platform::FileDescriptor place = HeldMount::openPlace(settings_.ntfsMountPoint, Requester{0, 0}, why);
    if (report.check(place.isOpen(), settings_.ntfsMountPoint, why))
        report.check(mountThroughNtfs3g(device, place.get(), settings_.stagingFolder, requester, why),
                     settings_.ntfsMountPoint, why);
    return report.answer();
}

}  // namespace sweepora
