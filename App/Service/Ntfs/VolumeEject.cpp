/*
 * Chooses which mounted volumes can be ejected and unmounts the one picked. The NTFS list is cut
 * down from the removable one, so both keep the same order. An eject looks its mount path up in a
 * list of mounts and hands the volume found to an unmount function. The standard one tries the
 * desktop's tools and turns to the helper, through WritableMount, for mounts that are root's.
 */
#include "App/Service/Ntfs/VolumeEject.h"

#include <algorithm>

#include "App/Service/Ntfs/USBServices.h"
#include "App/Service/Ntfs/WritableMount.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/ProgramPaths.h"

namespace sweepora {

std::vector<platform::Volume> VolumeEject::removableVolumes(const std::vector<platform::Volume>& mounted) {
    std::vector<platform::Volume> volumes;
    std::copy_if(mounted.begin(), mounted.end(), std::back_inserter(volumes),
                 [](const platform::Volume& v) { return (v.removable || WritableMount::isIt(v)) && v.unmountable; });
    // Descending order puts a nested mount before the one that holds it: "/media/a/b" sorts ahead
    // of "/media/a".
    std::sort(volumes.begin(), volumes.end(), [](const auto& a, const auto& b) { return a.mountPoint > b.mountPoint; });
    return volumes;
}

std::vector<platform::Volume> VolumeEject::removableNtfsVolumes(const std::vector<platform::Volume>& mounted) {
    auto volumes = removableVolumes(mounted);
    // The name must match in full, so a volume called "Untitled" stays in the list.
    std::erase_if(volumes, [](const platform::Volume& v) { return !isNtfs(v) || v.name() == "Untitle"; });
    return volumes;
}

bool VolumeEject::isNtfs(const platform::Volume& volume) { return USBServices::isNtfs(volume); }

// Looks only at the driver's name and does not check for NTFS, so pass it volumes that isNtfs
// accepted.
std::string VolumeEject::description(const platform::Volume& volume) {
    return volume.fileSystemType == "fuseblk" ? "NTFS (FUSE)" : "NTFS";
}

VolumeEject::Result VolumeEject::eject(const std::string& mountPath,
                                       const std::function<bool(const platform::Volume&)>& unmount) {
    return eject(mountPath, platform::Volumes::mounted(), unmount);
}

VolumeEject::Result VolumeEject::eject(const std::string& mountPath, const std::vector<platform::Volume>& mounted,
                                       const std::function<bool(const platform::Volume&)>& unmount) {
    const auto volume =
        std::find_if(mounted.begin(), mounted.end(), [&](const auto& v) { return v.mountPoint == mountPath; });
    // The unmount function is not called in this case.
    if (volume == mounted.end()) return Result::gone;
    return unmount(*volume) ? Result::ejected : Result::failed;
}

void VolumeEject::ejectInBackground(const std::string& mountPath, std::vector<platform::Volume> mounted,
                                    std::function<bool(const platform::Volume&)> unmount,
                                    std::function<void(Result)> done) {
    platform::DispatchQueue::global(platform::QoS::userInitiated)
        .async([mountPath, mounted = std::move(mounted), unmount = std::move(unmount), done = std::move(done)]() mutable {
            // The lookup uses the list handed in, so gone means the path was not in that list, not
            // that it was unmounted since. Both unmount and done are called unchecked and must
            // hold a function.
            const auto result = eject(mountPath, mounted, unmount);
            platform::DispatchQueue::main().async([result, done = std::move(done)] { done(result); });
        });
}

bool VolumeEject::standardUnmount(const platform::Volume& volume) {
    // Filled by the helper's path but dropped here, as the result only says whether the volume
    // went down.
    std::string why;
    // Root's mount, which only the helper may take down.
    if (WritableMount::isIt(volume)) return WritableMount::unmount(volume.device, volume.mountPoint, why);
    // udisksctl names the volume by its device, umount by its mount path. If udisksctl is
    // installed but fails, umount is not tried; an NTFS volume goes on to the helper.
    const bool desktop =
        platform::ProgramPaths::pathFor("udisksctl")
            ? platform::Process::runProgram("udisksctl", {"unmount", "--no-user-interaction", "-b", volume.device}).succeeded()
            : platform::Process::runProgram("umount", {"--", volume.mountPoint}).succeeded();
    // A stick the volume window made writable where it was mounted is root's mount too, which the
    // desktop may not take down: the helper lets it go when it made it for this user.
    return desktop || (isNtfs(volume) && WritableMount::unmount(volume.device, volume.mountPoint, why));
}

}  // namespace sweepora
