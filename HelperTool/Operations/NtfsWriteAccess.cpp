#include "HelperTool/Operations/NtfsWriteAccess.h"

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

bool isNtfs(const platform::Volume& volume) {
    return volume.fileSystemType == "ntfs" || volume.fileSystemType == "ntfs3" ||
           volume.fileSystemType == "fuseblk";
}

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Runs a mount tool and logs when it fails; returns whether it succeeded.
bool runLogged(const std::string& program, const std::vector<std::string>& arguments) {
    platform::ProcessResult ran = TrustedProgram::run(program, arguments, mountTimeout);
    if (!ran.succeeded())
        SWEEPORA_SYSLOG(error, program + " failed with status " + std::to_string(ran.exitStatus));
    return ran.succeeded();
}

}  // namespace

void NtfsWriteAccess::handleUSB(const Folders& folder) const {
    for (const auto& entry : folder) {
        const std::string& mountPath = entry.first;
        std::optional<platform::Volume> volume = settings_.mountAt(mountPath);
        if (!volume || !isNtfs(*volume) || !platform::FileSecurity::isBlockDevice(volume->device)) {
            SWEEPORA_SYSLOG(notice, "no NTFS volume mounted at " + mountPath);
            continue;
        }
        runLogged("mount", {"-o", "remount,rw", "--", volume->mountPoint});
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
    if (!deviceName || mountPath.empty() || (file && file->empty())) return;
    std::string device = platform::path::join(settings_.deviceFolder, *deviceName);
    if (!isPlainName(*deviceName) || !platform::FileSecurity::isBlockDevice(device)) {
        SWEEPORA_SYSLOG(error, "not a block device: " + device);
        return;
    }
    if (!platform::FileManager::isDirectory(settings_.ntfsMountPoint) &&
        platform::FileManager::createDirectory(settings_.ntfsMountPoint))
        return;
    if (std::optional<platform::Volume> mounted = settings_.mountAt(mountPath)) {
        if (mounted->device != device) {
            SWEEPORA_SYSLOG(error, mountPath + " holds another device than " + device);
            return;
        }
        if (!runLogged("umount", {"--", mounted->mountPoint})) return;
    }
    const std::string owner = "uid=" + std::to_string(requester.uid) + ",gid=" + std::to_string(requester.gid);
    // nosuid, nodev: the volume may be the requester's own making, whose set-uid programs and
    // device nodes (a user mapping on the volume gives them any owner) root must not honour.
    runLogged("mount", {"-t", "ntfs-3g", "-o", "rw,nosuid,nodev," + owner + ",umask=077", "--", device,
                        settings_.ntfsMountPoint});
}

}  // namespace sweepora
