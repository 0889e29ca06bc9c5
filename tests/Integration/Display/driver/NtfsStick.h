#pragma once
#include <sys/types.h>

#include <string>

#include "tests/Support/NtfsImage.h"
#include "tests/Support/TempDir.h"

namespace roadtest {

class World;

// A small NTFS volume on a loop device of our own holding one photo, mounted read-only through
// NTFS-3G where every user may read it, where the desktop mounts a person's stick:
// /media/<login>/<name>, the road's user given a login (see plugInAgain). Its device node stays the
// system's, which no ordinary user may read. /media and the user table are this process's own, in
// its private mount namespace: the machine's stay as they are.
class NtfsStick {
public:
    NtfsStick();
    ~NtfsStick();
    NtfsStick(const NtfsStick&) = delete;
    NtfsStick& operator=(const NtfsStick&) = delete;

    // What the machine lacks for a stick (a road skips then), and why there is none although it
    // has all it needs (a road fails then); both empty when there is one.
    const std::string& lacking() const { return image_.lacking(); }
    const std::string& refused() const { return refused_; }
    // Its label and the name of its mount point, this process's own: a road running beside another
    // tells its stick from the other's, which every disk list shows too.
    const std::string& name() const { return name_; }
    const std::string& mountPoint() const { return mountPoint_; }
    // Where the stick is mounted, a line each.
    std::string mounts() const;
    // Whether the stick is still mounted read-only at its mount point.
    bool mountedReadOnly() const;
    // Every mount of the stick away, detached at once, the tool's own writable one too.
    void unplug() const;
    // The stick as it came, after a road made it writable: unplugged, then mounted read-only at its
    // mount point again once no program holds what was mounted. The road's user is in the user
    // table then, by the login of its mount place and with the home of `world`.
    void plugInAgain(const World& world) const;

private:
    std::string make();
    // /media and the user table of this process's own, the user's entry to be filled in.
    std::string makeDesktopPlaces();

    testsupport::TempDir dir_;
    std::string name_;
    testsupport::NtfsImage image_;
    std::string device_, login_, mountPoint_;
    std::string users_;  // the machine's user table
    bool ownPlaces_ = false;
    std::string refused_;
};

// Another NTFS stick, which the NTFS tool made writable at its mount point as it does: read-write
// through NTFS-3G, its files given to one user alone (umask 077). Never at a desktop place: the
// stick above keeps those.
class WritableStick {
public:
    // `label` ends the stick's name, which this process's own number starts.
    explicit WritableStick(const std::string& label);
    ~WritableStick() { unmount(); }
    WritableStick(const WritableStick&) = delete;
    WritableStick& operator=(const WritableStick&) = delete;

    const std::string& lacking() const { return image_.lacking(); }
    const std::string& refused() const { return refused_; }
    const std::string& name() const { return name_; }
    // Mounts it at `ntfsMountPoint` (made when missing), its files `owner`'s.
    void mountAt(const std::string& ntfsMountPoint, uid_t owner) const;
    // Whether it is mounted at `path`.
    bool isMountedAt(const std::string& path) const;
    // Every mount of it away, once no program holds it.
    void unmount() const;

private:
    std::string make();

    testsupport::TempDir dir_;
    std::string name_;
    testsupport::NtfsImage image_;
    std::string refused_;
};

}  // namespace roadtest
