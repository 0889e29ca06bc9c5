/*
 * Checks which program path counts as the NTFS driver, which volumes are listed for ejecting and
 * what an eject answers. The listing functions get volumes built by hand, so they need no real
 * disk. Eject is given only a path and finds the volume itself, so its test leans on the running
 * system having a mount at "/".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "App/Service/Ntfs/NtfsDrivers.h"
#include "App/Service/Ntfs/VolumeEject.h"
#include "Platform/Foundation/Locations.h"

namespace {

using sweepora::NtfsDrivers;
using sweepora::VolumeEject;

TEST(NtfsDrivers, OnlyTheProgramOfThatExactNameIsTheDriver) {
    EXPECT_TRUE(NtfsDrivers::isDriverProgram("/usr/bin/ntfs-3g"));
    // Each path breaks a looser match: a suffix after the name, a prefix before it, and the name
    // as a folder instead of the last part.
    for (const char* other :
         {"/usr/bin/ntfs-3g.probe", "/usr/bin/lowntfs-3g", "/usr/bin/ntfs-3g-old", "/opt/ntfs-3g/bin/x"})
        EXPECT_FALSE(NtfsDrivers::isDriverProgram(other)) << other;
}

TEST(VolumeEject, ListsRemovableVolumesGreatestPathFirstAndRefusesOneThatIsGone) {
    platform::Volume stick{.mountPoint = "/media/u/A",
                           .fileSystemType = "ntfs",
                           .device = "/dev/sdz1",
                           .removable = true,
                           .writable = true,
                           .unmountable = true};
    platform::Volume card = stick, root = stick;
    card.mountPoint = "/media/u/B";
    card.writable = false;
    root.mountPoint = "/";
    root.removable = false;
    // The volumes go in as A, "/", B and come out as B, A, so the order comes from the path and
    // not from the input. The card stays although it is read-only; the root goes because it is not
    // removable.
    const auto listed = VolumeEject::removableVolumes({stick, root, card});
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].mountPoint, "/media/u/B");

    // The callback would set this flag and report success, so a lookup that failed to stop at the
    // missing mount would show twice.
    bool asked = false;
    EXPECT_EQ(VolumeEject::eject("/no/such/mount", [&](const platform::Volume&) { return asked = true; }),
              VolumeEject::Result::gone);
    EXPECT_FALSE(asked);
    // The callback succeeds only for the volume mounted at "/", so the result also proves that the
    // right volume was handed over.
    EXPECT_EQ(VolumeEject::eject("/", [](const platform::Volume& v) { return v.mountPoint == "/"; }),
              VolumeEject::Result::ejected);
}

TEST(VolumeEject, ListsRemovableNtfsVolumesWritableOrNot) {
    const platform::Volume stick{.mountPoint = "/media/u/STICK",
                                 .fileSystemType = "ntfs3",
                                 .device = "/dev/sdz1",
                                 .removable = true,
                                 .writable = true,
                                 .unmountable = true};
    struct Case {
        const char* name;
        std::function<void(platform::Volume&)> change;
        bool listed;
    };
    const Case cases[] = {
        {"kernel NTFS", [](platform::Volume&) {}, true},
        {"read-only", [](platform::Volume& v) { v.writable = false; }, true},
        {"older kernel driver", [](platform::Volume& v) { v.fileSystemType = "ntfs"; }, true},
        {"fixed disk", [](platform::Volume& v) { v.removable = false; }, false},
        // The NTFS tool's writable mount of a stick, whatever bus its device is on.
        {"fixed disk made writable by the tool",
         [](platform::Volume& v) {
             // Being mounted at the tool's own place is enough to be listed, even with the
             // removable flag off.
             v.removable = false;
             v.mountPoint = platform::Locations::ntfsMountPoint();
         },
         true},
        {"FAT", [](platform::Volume& v) { v.fileSystemType = "vfat"; }, false},
        {"FUSE without the NTFS signature", [](platform::Volume& v) { v.fileSystemType = "fuseblk"; }, false},
        {"named Untitle", [](platform::Volume& v) { v.mountPoint = "/media/u/Untitle"; }, false},
        {"named Untitled", [](platform::Volume& v) { v.mountPoint = "/media/u/Untitled"; }, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh copy for each case keeps one change from leaking into the next.
        platform::Volume volume = stick;
        each.change(volume);
        EXPECT_EQ(VolumeEject::removableNtfsVolumes({volume}).size(), each.listed ? 1u : 0u);
    }
}

}  // namespace
