#include "HelperTool/Operations/NtfsWriteAccess.h"

#include "HelperTool/Operations/RequestKey.h"
#include "HelperTool/Operations/TrustedProgram.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/FileSecurity.h"
#include "Platform/System/SystemLog.h"

#include <chrono>
#include <optional>

namespace sweepora {
namespace {

constexpr std::int64_t deviceMark = -2;
constexpr std::int64_t mountPathMark = -3;
constexpr std::chrono::seconds mountTimeout(60);

// An NTFS volume by its mount entry. The kernel's NTFS drivers mount nothing else; a FUSE block
// mount may be any FUSE file system on any device, so it counts only when its device carries the
// NTFS signature.
bool isNtfs(const platform::Volume& volume) {
    if (volume.fileSystemType == "ntfs" || volume.fileSystemType == "ntfs3") return true;
    return volume.fileSystemType == "fuseblk" && platform::Volumes::hasNtfsSignature(volume.device);
}

// Runs a mount tool and logs when it fails; returns whether it succeeded.
bool runLogged(const std::string& program, const std::vector<std::string>& arguments) {
    platform::ProcessOptions options;
    options.timeout = mountTimeout;
    platform::ProcessResult ran = TrustedProgram::run(program, arguments, options);
    if (!ran.succeeded())
        SWEEPORA_SYSLOG(error, program + " failed with status " + std::to_string(ran.exitStatus));
    return ran.succeeded();
}

// Mounts `device` read-write through NTFS-3G at `mountPoint`, its files given to `requester`
// (uid, gid, umask 077) rather than opened to every user. nosuid, nodev: the volume may be the
// requester's own making, whose set-uid programs and device nodes (a user mapping on the volume
// gives them any owner) root must not honour.
void mountThroughNtfs3g(const std::string& device, const std::string& mountPoint, const Requester& requester) {
    const std::string owner = "uid=" + std::to_string(requester.uid) + ",gid=" + std::to_string(requester.gid);
    runLogged("mount", {"-t", "ntfs-3g", "-o", "rw,nosuid,nodev," + owner + ",umask=077", "--", device, mountPoint});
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
        if (volume->fileSystemType == "ntfs3") {
            runLogged("mount", {"-o", "remount,rw", "--", volume->mountPoint});
            continue;
        }
        // NTFS-3G keeps writing refused after a remount, and the older kernel driver cannot write:
        // the volume is mounted again, through NTFS-3G, where it was. A writable one stays as it is.
        if (volume->writable) continue;
        if (runLogged("umount", {"--", volume->mountPoint}))
            mountThroughNtfs3g(volume->device, volume->mountPoint, requester);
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
    if (std::optional<platform::Volume> mounted = settings_.mountAt(mountPath)) {
        if (mounted->device != device || !isNtfs(*mounted)) {
            SWEEPORA_SYSLOG(error, mountPath + " holds no NTFS volume of " + device);
            return;
        }
        if (!runLogged("umount", {"--", mounted->mountPoint})) return;
    }
    mountThroughNtfs3g(device, settings_.ntfsMountPoint, requester);
}

}  // namespace sweepora
