#pragma once

#include <optional>
#include <string>

#include "HelperTool/Operations/MountRecords.h"
#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/System/Volumes.h"
#include "Shared/Messages/PrivilegedRequest.h"

namespace sweepora {

/// A mount the mount table named, held open from the moment it was checked: what is unmounted,
/// remounted or mounted over is the mount that was checked, never whatever its path names later.
class HeldMount {
public:
    /// The folder at the absolute `path`, open (O_PATH), reached from "/" through real folders only
    /// (no link), each of which only root or `requester` can change: owned by one of them and
    /// writable by its owner alone, or root's and sticky (as /tmp). Not open, with `why`, otherwise.
    static platform::FileDescriptor openPlace(const std::string& path, const Requester& requester, std::string& why);

    /// `volume` at its mount point, reached as openPlace reaches a folder, when the folder there
    /// is the root of that very mount (the mount identifier the table gave). Nothing, with `why`,
    /// otherwise.
    static std::optional<HeldMount> hold(const platform::Volume& volume, const Requester& requester, std::string& why);

    /// Whether the open folder `folder` is the top of a mount (something is mounted on it), or that
    /// cannot be told.
    static bool isMountTop(int folder);

    /// Whether the mounted volume's top folder belongs to `uid`: whom the volume's files were given.
    bool topOwnedBy(std::uint32_t uid) const;
    /// The held mount's identity; nothing once it is unmounted.
    std::optional<MountIdentity> mountIdentity() const;
    /// Makes the mount writable in place: its file system reconfigured read-write, then the mount.
    bool remountReadWrite(std::string& why) const;
    /// Takes the mount away from where it was, unless a program holds it (open files, a working
    /// folder) for longer than a look through it takes: then it stays mounted, and `why` says so.
    /// It is no longer held once this was tried.
    bool unmount(std::string& why);
    /// The folder the mount covered, open, once it is unmounted: the same folder as when it was
    /// held, with nothing mounted on it; not open, with `why`, when it is not so.
    platform::FileDescriptor coveredFolder(std::string& why) const;

private:
    HeldMount() = default;

    platform::FileDescriptor parent_;  // the folder that holds the mount point
    std::string name_;                 // the mount point's name in it
    platform::FileDescriptor root_;    // the mounted volume's top folder
    platform::ItemIdentity covered_;   // the folder the mount covers
};

/// Mounts `device` as `type` ("ntfs-3g", or a kernel driver's: "ntfs3"), with `options`, onto
/// the open folder `target`: mounted first in a fresh folder of root's inside `stagingFolder`, then
/// moved by its descriptor, so no path anyone else could change is resolved. The mount placed
/// there; nothing, with `why`, when it is not mounted there.
std::optional<MountIdentity> mountOnto(const std::string& type, const std::string& device, const std::string& options,
                                       int target, const std::string& stagingFolder, std::string& why);

}  // namespace sweepora
