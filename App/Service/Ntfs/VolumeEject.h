#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Platform/System/Volumes.h"

namespace sweepora {

/// The removable volumes of the mounted-volume window, and their eject.
class VolumeEject {
public:
    enum class Result { ejected, gone, failed };

    /// The removable, unmountable volumes, ordered by mount path, greatest first; the NTFS tool's
    /// writable mount of a stick too, wherever the stick's device sits.
    static std::vector<platform::Volume> removableVolumes(const std::vector<platform::Volume>& mounted);
    static std::vector<platform::Volume> removableVolumes() { return removableVolumes(platform::Volumes::mounted()); }
    /// The removable, unmountable NTFS volumes, read-only ones too (making them writable is what
    /// they are listed for), in the same order; a volume named "Untitle" is left out.
    static std::vector<platform::Volume> removableNtfsVolumes(const std::vector<platform::Volume>& mounted);
    static std::vector<platform::Volume> removableNtfsVolumes() {
        return removableNtfsVolumes(platform::Volumes::mounted());
    }
    /// Whether a volume holds NTFS, through the kernel's driver or NTFS-3G, writable or not.
    static bool isNtfs(const platform::Volume& volume);
    /// What an NTFS volume's file system is, in words: "NTFS", with "(FUSE)" when NTFS-3G mounted it.
    static std::string description(const platform::Volume& volume);

    /// Unmounts the volume the user chose, named by its mount path; refused when nothing is mounted
    /// there any more. `unmount` does the work (the desktop's disk service by default).
    static Result eject(const std::string& mountPath,
                        const std::function<bool(const platform::Volume&)>& unmount = standardUnmount);
    /// The same among the volumes `mounted` now.
    static Result eject(const std::string& mountPath, const std::vector<platform::Volume>& mounted,
                        const std::function<bool(const platform::Volume&)>& unmount);
    /// Through the desktop's disk service, or umount; the NTFS tool's writable mount through the
    /// helper, and an NTFS volume the desktop may not unmount too (the helper's mount of it).
    static bool standardUnmount(const platform::Volume& volume);
    /// `eject` among `mounted` on a global queue (an unmount waits for the disk to flush, and the
    /// disk service may take long); `done` hears the result once, on the main queue.
    static void ejectInBackground(const std::string& mountPath, std::vector<platform::Volume> mounted,
                                  std::function<bool(const platform::Volume&)> unmount,
                                  std::function<void(Result)> done);
};

}  // namespace sweepora
