#pragma once

#include "Platform/System/Volumes.h"
#include "Shared/Messages/PrivilegedRequest.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace sweepora {

/// Where the NTFS operations look: the mount table, device nodes and the fixed NTFS mount point.
struct NtfsSettings {
    std::string mountInfoPath = "/proc/self/mountinfo";
    std::string sysRoot = "/sys";
    std::string deviceFolder = "/dev";  ///< device keys name a node directly in this folder
    std::string ntfsMountPoint;         ///< where a volume is mounted for copying onto it
    std::string stagingFolder = "/run";  ///< root's alone: where NTFS-3G mounts before the mount moves into place
    std::chrono::seconds copyTimeout{ntfsCopyDeadline};  ///< the longest a copy onto it may run

    /// The system's places, the mount point from Locations.
    static NtfsSettings standard();

    /// The file system mounted at `path` now (the last of stacked mounts), if any.
    std::optional<platform::Volume> mountAt(const std::string& path) const;
    /// How many mounts the table lists of `volume`'s file system (bind mounts included).
    std::size_t mountsOf(const platform::Volume& volume) const;
};

}  // namespace sweepora
