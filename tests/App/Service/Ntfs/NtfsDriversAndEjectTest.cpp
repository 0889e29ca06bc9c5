#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/Ntfs/NtfsDrivers.h"
#include "App/Service/Ntfs/VolumeEject.h"

namespace {

using sweepora::NtfsDrivers;
using sweepora::VolumeEject;

TEST(NtfsDrivers, OnlyTheProgramOfThatExactNameIsTheDriver) {
    EXPECT_TRUE(NtfsDrivers::isDriverProgram("/usr/bin/ntfs-3g"));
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
    const auto listed = VolumeEject::removableVolumes({stick, root, card});
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].mountPoint, "/media/u/B");
    EXPECT_TRUE(VolumeEject::isNtfs(stick));
    EXPECT_FALSE(VolumeEject::isNtfs(card));

    bool asked = false;
    EXPECT_EQ(VolumeEject::eject("/no/such/mount", [&](const platform::Volume&) { return asked = true; }),
              VolumeEject::Result::gone);
    EXPECT_FALSE(asked);
    EXPECT_EQ(VolumeEject::eject("/", [](const platform::Volume& v) { return v.mountPoint == "/"; }),
              VolumeEject::Result::ejected);
}

}  // namespace
