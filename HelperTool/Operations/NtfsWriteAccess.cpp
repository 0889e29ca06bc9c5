#include "HelperTool/Operations/NtfsWriteAccess.h"

#include "HelperTool/Operations/HeldMount.h"
#include "HelperTool/Operations/MountRecords.h"
#include "HelperTool/Operations/RequestKey.h"
#include "HelperTool/Operations/TextChecks.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/FileSecurity.h"
#include "Platform/System/SystemLog.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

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

// Notes that the helper made the mount `made` for `requester`: only such a mount, or one at the NTFS
// mount point, is let go for them (unmountNTFS). One not noted stays writable, and only the
// desktop may let it go.
void noteMade(const MountIdentity& made, const NtfsSettings& settings, const Requester& requester) {
    std::string why;
    if (!MountRecords(settings.recordFolder).add(made, requester.uid, settings.mountIds(), why))
        SWEEPORA_SYSLOG(error, "the mount made for " + std::to_string(requester.uid) + " is not noted: " + why);
}

// Mounts `device` read-write through NTFS-3G onto the open folder `target`, its files given to
// `requester` (uid, gid, umask 077) rather than opened to every user, and notes it as theirs.
// nosuid, nodev: the volume may be the requester's own making, whose set-uid programs and device
// nodes (a user mapping on the volume gives them any owner) root must not honour.
bool mountThroughNtfs3g(const std::string& device, int target, const NtfsSettings& settings, const Requester& requester,
                        std::string& why) {
    const std::string owner = "uid=" + std::to_string(requester.uid) + ",gid=" + std::to_string(requester.gid);
    const std::optional<MountIdentity> made =
        mountOnto("ntfs-3g", device, "rw,nosuid,nodev," + owner + ",umask=077", target, settings.stagingFolder, why);
    if (!made) {
        why = "cannot mount " + device + ": " + why;
        return false;
    }
    noteMade(*made, settings, requester);
    return true;
}

// Whether a file system claims the block device `device` (a mount of it in a mount namespace of
// its own, which no mount table of ours lists, or any other holder): it cannot be opened alone.
bool claimed(const std::string& device) {
    platform::FileDescriptor alone(::open(device.c_str(), O_RDONLY | O_EXCL | O_NONBLOCK | O_CLOEXEC));
    return !alone.isOpen() && errno == EBUSY;
}

// How `volume` was mounted, read-only, as far as its table entry tells: the driver, noexec when it
// had it, and who may read it (NTFS-3G's allow_other; the kernel drivers' owner and masks). Never a
// set-uid program or device node honoured: root mounts it now, and anyone may have made it.
std::string optionsBack(const platform::Volume& volume) {
    std::string options = "ro,nosuid,nodev";
    const auto each = [](const std::string& list, const auto& take) {
        for (std::size_t from = 0; from <= list.size();) {
            const std::size_t end = std::min(list.find(',', from), list.size());
            take(list.substr(from, end - from));
            from = end + 1;
        }
    };
    each(volume.mountOptions, [&](const std::string& option) {
        if (option == "noexec") options += ",noexec";
    });
    each(volume.superOptions, [&](const std::string& option) {
        const std::size_t equals = std::min(option.find('='), option.size());
        const std::string name = option.substr(0, equals), value = option.substr(std::min(equals + 1, option.size()));
        const bool number = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
        const bool owner = name == "uid" || name == "gid" || name == "umask" || name == "fmask" || name == "dmask";
        if (option == "allow_other" || (number && owner)) options += "," + option;
    });
    return options;
}

// Takes the held `mount` of `volume` away and mounts its device through NTFS-3G read-write, the
// requester's, onto the folder `newPlace` opens then, or where it was when there is no `newPlace`.
// When it cannot be, the volume is mounted back read-only where it was, so it never vanishes: a copy
// of its mount in another mount namespace (another session's, a sandbox's) keeps the device held,
// and no mount table of ours shows it. The folder it covered is checked and opened once, and both
// mounts go onto that descriptor.
bool moveToNtfs3g(HeldMount& mount, const platform::Volume& volume,
                  const std::function<platform::FileDescriptor(std::string&)>& newPlace, const NtfsSettings& settings,
                  const Requester& requester, std::string& why) {
    if (!mount.unmount(why)) return false;
    const bool elsewhere = claimed(volume.device);
    std::string back;
    const platform::FileDescriptor old = mount.coveredFolder(back);
    if (!elsewhere) {
        platform::FileDescriptor other;
        if (newPlace) other = newPlace(why);
        else if (!old.isOpen()) why = back;
        const platform::FileDescriptor& place = newPlace ? other : old;
        if (place.isOpen() && mountThroughNtfs3g(volume.device, place.get(), settings, requester, why)) return true;
    }
    const std::string type = volume.fileSystemType == "fuseblk" ? "ntfs-3g" : volume.fileSystemType;
    // Root's mount now, where the requester's request took the volume away: theirs to let go.
    const std::optional<MountIdentity> mountedBack =
        old.isOpen() ? mountOnto(type, volume.device, optionsBack(volume), old.get(), settings.stagingFolder, back)
                     : std::nullopt;
    if (mountedBack) {
        noteMade(*mountedBack, settings, requester);
        why = elsewhere ? ntfsVolumeInUseElsewhereText : why + "; it is mounted back read-only where it was";
    } else {
        why = (elsewhere ? "the volume is in use elsewhere" : why) + "; it could not be mounted back: " + back;
    }
    return false;
}

// Held while a request mounts onto the NTFS mount point or takes a mount of the helper's away:
// between the check that nothing is mounted there and the mount, no other request of the helper's
// puts a volume there. Only root can mount, and the helper is root's only program that mounts there.
std::mutex ntfsPointMutex;

// How long an unmount waits for NTFS-3G to let the device go (it writes what it holds first), so
// that the stick may be pulled out, or mounted again, once it is answered.
constexpr std::chrono::seconds releaseWait(10);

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
        report.check(remounts ? mount->remountReadWrite(why)
                              : moveToNtfs3g(*mount, *volume, {}, settings_, requester, why),
                     mountPath, why);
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
    const std::lock_guard ntfsPoint(ntfsPointMutex);
    const std::optional<platform::Volume> atPoint = settings_.mountAt(settings_.ntfsMountPoint);
    // Root's own place: only root can change the folders on the way to it. A volume mounted over
    // another's would hide its files, and a later unmount could not tell the two apart.
    const auto emptyNtfsPoint = [&](std::string& why) {
        platform::FileDescriptor place = HeldMount::openPlace(settings_.ntfsMountPoint, Requester{0, 0}, why);
        if (place.isOpen() && HeldMount::isMountTop(place.get())) {
            why = ntfsMountPointTakenText;
            return platform::FileDescriptor();
        }
        return place;
    };
    // What is mounted there, as the mount table tells it: only that device's own NTFS mount (or
    // one of ours at the NTFS mount point) is let go, never another volume the request names.
    std::string why;
    std::optional<platform::Volume> mounted = settings_.mountAt(mountPath);
    // Another volume at the NTFS mount point: nothing is let go, so both stay as they were.
    if (!report.check(!atPoint || (mounted && mounted->mountId == atPoint->mountId), settings_.ntfsMountPoint,
                      ntfsMountPointTakenText))
        return report.answer();
    if (mounted) {
        if (!report.check(mounted->device == device && isNtfs(*mounted), mountPath, "holds no NTFS volume of " + device))
            return report.answer();
        std::optional<HeldMount> mount = held(*mounted, true, settings_, requester, why);
        if (report.check(mount.has_value(), mountPath, why))
            report.check(moveToNtfs3g(*mount, *mounted, emptyNtfsPoint, settings_, requester, why), mountPath, why);
        return report.answer();
    }
    platform::FileDescriptor place = emptyNtfsPoint(why);
    if (report.check(place.isOpen(), settings_.ntfsMountPoint, why))
        report.check(mountThroughNtfs3g(device, place.get(), settings_, requester, why), settings_.ntfsMountPoint, why);
    return report.answer();
}

NtfsWriteAccess::Answer NtfsWriteAccess::unmountNTFS(const Folders& folder, const Requester& requester) const {
    std::optional<std::string> deviceName;
    std::string point = settings_.ntfsMountPoint;
    for (const auto& [key, marks] : folder) {
        if (marks.empty()) continue;
        if (marks.front() == deviceMark) deviceName = key;
        if (marks.front() == mountPathMark) point = key;
    }
    Report report;
    const std::lock_guard ntfsPoint(ntfsPointMutex);
    const std::optional<platform::Volume> volume = isPlainPath(point) ? settings_.mountAt(point) : std::nullopt;
    if (!report.check(volume && platform::FileSecurity::isBlockDevice(volume->device) && isNtfs(*volume), point,
                      "no NTFS volume is mounted there"))
        return report.answer();
    if (!report.check(deviceName && isPlainName(*deviceName) &&
                          volume->device == platform::path::join(settings_.deviceFolder, *deviceName),
                      point, "the volume mounted there is not " + (deviceName ? *deviceName : std::string("named"))))
        return report.answer();
    std::string why;
    std::optional<HeldMount> mount = HeldMount::hold(*volume, requester, why);
    if (!report.check(mount.has_value(), point, why)) return report.answer();
    // The write mount gives its files to the one it was made for, and to nobody else (umask 077):
    // another user may not take it from them.
    if (!report.check(mount->topOwnedBy(requester.uid), point,
                      "the volume mounted there was made writable for another user"))
        return report.answer();
    // Root's own place, where only the helper mounts; anywhere else, only a mount it noted as made
    // for the requester: a mount of the desktop's, even one whose files are theirs, is the
    // desktop's to let go.
    const std::optional<MountIdentity> identity = mount->mountIdentity();
    const MountRecords records(settings_.recordFolder);
    if (!report.check(point == settings_.ntfsMountPoint || (identity && records.madeFor(*identity, requester.uid)),
                      point, "the volume mounted there was not mounted by the helper for you"))
        return report.answer();
    if (!report.check(mount->unmount(why), point, why)) return report.answer();
    if (identity) records.remove(*identity);
    for (const auto until = std::chrono::steady_clock::now() + releaseWait;
         claimed(volume->device) && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return report.answer();
}

}  // namespace sweepora
