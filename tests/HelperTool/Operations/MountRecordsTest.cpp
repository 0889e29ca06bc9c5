#include "HelperTool/Operations/MountRecords.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include "Platform/Foundation/FileDescriptor.h"
#include "tests/Support/InodeReuse.h"
#include "tests/Support/SmallVolume.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

platform::ItemIdentity folderAt(const std::string& path) {
    const platform::FileDescriptor folder(::open(path.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return platform::ItemIdentity::of(folder.get());
}

// Where the kernel names no mount for good (before Linux 6.8: no unique identifier), a mount let go
// by another and the next one may share its identifier and device. The record of the first names
// no later mount onto its folder made again as the desktop makes it for each mount, even under the
// freed inode number, on a file system with birth times and on one without.
TEST(MountRecords, ARecordNamesNoLaterMountWithItsNumbersOnItsFolderMadeAgain) {
    for (const std::string options : {"", "-I 128"}) {
        SCOPED_TRACE("mkfs.ext4 " + options);
        testsupport::TempDir dir;
        const std::string volume = dir.mkdir("volume");
        const MountRecords records(dir / "records");
        const std::string setUp = testsupport::onSmallExt4Volume(
            volume, 32,
            [&] {
                const std::string place = volume + "/STICK";
                ASSERT_EQ(::mkdir(place.c_str(), 0700), 0);
                const MountIdentity recorded{71, 0, 2065, folderAt(place)};
                std::string why;
                ASSERT_TRUE(records.add(recorded, 4242, {71}, why)) << why;
                ASSERT_EQ(::rename(place.c_str(), (volume + "/gone").c_str()), 0);
                const auto again = testsupport::reuseInodes(volume, {"gone"}, testsupport::Reused::folders);
                ASSERT_EQ(again.size(), 1u) << "the freed number did not come back";
                ASSERT_EQ(::rename(again.front().c_str(), place.c_str()), 0);
                MountIdentity next = recorded;
                next.covered = folderAt(place);
                ASSERT_EQ(next.covered.inode, recorded.covered.inode);

                EXPECT_TRUE(records.madeFor(recorded, 4242));
                EXPECT_FALSE(records.madeFor(next, 4242));
            },
            options);
        if (!setUp.empty()) GTEST_SKIP() << setUp;
    }
}

}  // namespace
}  // namespace sweepora
