#pragma once

#include "HelperTool/Operations/NtfsSettings.h"
#include "HelperTool/Operations/ProgressSink.h"

namespace sweepora {

/// Makes NTFS volumes writable, and lets go the mounts it made. Linux mounts understand no line of the form the other platform
/// writes into the mount table, so nothing is written there and no extended attribute is touched:
/// a mounted volume is remounted read-write, or its device is mounted through the NTFS-3G driver.
/// Failures go to the system log and into the answer.
class NtfsWriteAccess {
public:
    struct Answer {
        bool result = true;
        /// One key with [] for each volume that was not made writable: its path and why ("Error"
        /// when that is no UTF-8 text).
        Folders folders;
    };

    explicit NtfsWriteAccess(NtfsSettings settings = NtfsSettings::standard()) : settings_(std::move(settings)) {}

    /// Makes writable each key that is the mount point of an NTFS file system on a block device
    /// (ntfs, ntfs3, or fuseblk on a device with the NTFS signature, as the mount table tells),
    /// acting on that very mount, held open (see HeldMount), and only where nobody but root and
    /// `requester` can change the folders on the way: the kernel's ntfs3 is reconfigured
    /// read-write in place; a read-only volume of another driver is unmounted and mounted on the
    /// folder it covered through NTFS-3G, read-write and `requester`'s as addFileToNTFS mounts it (and noted as theirs to let go).
    /// A volume to be unmounted that is mounted more than once (a bind mount of it elsewhere) is
    /// refused: NTFS-3G could not open its device again, and the place would be left empty. One
    /// that cannot be mounted again (its device held by a mount in another mount namespace, which
    /// is said in the tables' words, or refused by NTFS-3G) is mounted back read-only where it was,
    /// and answered with why. Other keys are left alone.
    Answer handleUSB(const Folders& folder, const Requester& requester) const;

    /// Entries told apart by their first integer: -2 a device name (a block device directly in
    /// the device folder), -3 the volume's mount path, anything else the file to copy later.
    /// Every path is a plain absolute one (see pathOfRequestKey), or nothing is done. When something
    /// is mounted at the mount path, it must be that device's NTFS volume (as for handleUSB), which
    /// is held and unmounted as handleUSB does (and refused as it refuses a volume mounted more
    /// than once, and mounted back when it cannot be mounted again); anything else there ends the
    /// request. Then mounts
    /// the device through NTFS-3G, read-write, at the NTFS mount point (made when missing), its files given to
    /// `requester` (uid, gid, umask 077) rather than opened to every user, and with no set-uid
    /// program or device node honoured (nosuid, nodev). Another volume mounted at the NTFS mount
    /// point is never mounted over: the request is refused before anything is let go, answered
    /// with ntfsMountPointTakenText.
    Answer addFileToNTFS(const Folders& folder, const Requester& requester) const;

    /// Takes away a mount the helper made for `requester`: the request names its device (-2, as
    /// addFileToNTFS's) and where it is mounted (-3; the NTFS mount point when it names none). It
    /// must be that device's NTFS volume, held open as for the other unmounts, whose files were
    /// given to `requester`, and either at the NTFS mount point (where only the helper mounts) or
    /// noted as made for `requester` (MountRecords): another's mount is never taken down, even one
    /// whose files show as the requester's. Answers once NTFS-3G let the device go (or after a
    /// bound), each refusal with its reason. Nothing is mounted again: the desktop mounts the stick
    /// where it goes when it is plugged in again.
    Answer unmountNTFS(const Folders& folder, const Requester& requester) const;

private:
    NtfsSettings settings_;
};

}  // namespace sweepora
