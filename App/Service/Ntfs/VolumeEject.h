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

    /// The removable, unmountable volumes, ordered by mount path, greatest first.
    static std::vector<platform::Volume> removableVolumes(const std::vector<platform::Volume>& mounted);
    static std::vector<platform::Volume> removableVolumes() { return removableVolumes(platform::Volumes::mounted()); }
    /// Whether a volume is listed as NTFS: of the type "ntfs" and writable.
    static bool isNtfs(const platform::Volume& volume);

    /// Unmounts the volume the user chose, named by its mount path; refused when nothing is mounted
    /// there any more. `unmount` does the work (the desktop's disk service by default).
    static Result eject(const std::string& mountPath,
                        const std::function<bool(const platform::Volume&)>& unmount = standardUnmount);
    /// The same among the volumes `mounted` now.
    static Result eject(const std::string& mountPath, const std::vector<platform::Volume>& mounted,
                        const std::function<bool(const platform::Volume&)>& unmount);
    static bool standardUnmount(const platform::Volume& volume);
};

}  // namespace sweepora
