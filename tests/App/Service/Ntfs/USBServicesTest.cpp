#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/Ntfs/USBServices.h"
#include "Platform/Foundation/Locations.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using sweepora::DetailKind;
using sweepora::USBServices;
using testing::ElementsAre;

std::vector<std::string> titles(const std::vector<sweepora::DetailInfoPtr>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item->title);
    return names;
}

TEST(NtfsDiscovery, ListsNtfsMountsOfBlockDevicesInTableOrder) {
    testsupport::TempDir dir;
    dir.write("one/Folder/inner", "i");
    dir.write("one/.hidden", "h");
    dir.write("one/file.txt", "f");
    dir.write("two words/x", "x");
    for (const char* other : {"fuse", "upper", "loose"}) fs::create_directories(dir / other);
    // ntfs3 and ntfs count; fuseblk only from a device that holds NTFS (a plain file is none); the type
    // is matched exactly; a mount that is not of a device is left out.
    const auto table = dir.write(
        "mountinfo", "30 1 8:1 / " + dir / "one" + " rw - ntfs3 /dev/sdz1 rw\n" + "31 1 8:2 / " + dir / "fuse" +
                         " rw - fuseblk " + dir / "mountinfo" + " rw\n" + "32 1 8:3 / " + dir / "upper" +
                         " rw - NTFS /dev/sdz3 rw\n" + "33 1 0:4 / " + dir / "loose" + " rw - ntfs ntfs rw\n" +
                         "34 1 8:5 / " + dir / "two\\040words" + " rw - ntfs /dev/sdz5 rw\n");
    fs::create_directories(dir / "sys");
    const auto disks = USBServices::getNTFSInfo(platform::Volumes::mounted(table, dir / "sys"));
    ASSERT_EQ(disks.size(), 2u);
    EXPECT_EQ(disks[0]->url, dir / "one");
    EXPECT_EQ(disks[0]->diskId, "sdz1");
    EXPECT_EQ(disks[0]->name, "one");
    EXPECT_EQ(disks[0]->icon, "SD");
    EXPECT_GT(disks[0]->size, 0);
    EXPECT_THAT(titles(disks[0]->files), ElementsAre("Folder", "file.txt"));
    for (const auto& item : disks[0]->files) {
        EXPECT_EQ(item->kind, DetailKind::ntfs);
        EXPECT_EQ(item->state, 0);
        EXPECT_TRUE(item->canModify);
    }
    EXPECT_EQ(disks[1]->url, dir / "two words");
    EXPECT_EQ(disks[1]->diskId, "sdz5");
}

TEST(NtfsDiscovery, NothingAtTheWritableMountPointEmptiesOnlyThatEntry) {
    auto first = std::make_shared<sweepora::USBModels>("/a", "sdz1", "a", "SD", 5, std::vector<sweepora::DetailInfoPtr>{});
    auto second =
        std::make_shared<sweepora::USBModels>("/b", "sdz2", "b", "SD", 7, sweepora::USBServices::getDiskFile("/"));
    const std::vector<sweepora::USBModelsPtr> disks{first, second};
    if (!USBServices::getDevInfo(platform::Locations::ntfsMountPoint()).empty())
        GTEST_SKIP() << "an NTFS volume is mounted there";
    const auto& refreshed = USBServices::getNTFSFolderInfo(1, disks);
    EXPECT_EQ(&refreshed, &disks);
    EXPECT_EQ(second->size, 0);
    EXPECT_TRUE(second->files.empty());
    EXPECT_EQ(first->size, 5);
    EXPECT_EQ(USBServices::getNTFSFolderInfo(9, disks).size(), 2u);
    EXPECT_EQ(USBServices::getDevInfo("/no/such/volume"), "");
}

}  // namespace
