/*
 * Runs the scanners for photo library caches, device backups, mail attachments and trash bins on
 * folders made for the test. Where a scanner asks the platform for its places, RedirectedPlaces
 * points them into the temporary directory, so it has to exist before the first place is looked
 * up. The first three scanners share the callback shape of `run` and are read through its Record.
 * The trash scan ends with a FeatureInfo extended by the volumes it found, so its tests call it
 * directly and pump the main queue themselves; their mounts and disks are described by files under
 * proc and sys.
 */
#include "App/Service/Junk/EmailJunkService.h"
#include "App/Service/Junk/TrashBinService.h"
#include "App/Service/Junk/iPhotoJunkService.h"
#include "App/Service/Junk/iTunesJunkService.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/System/Volumes.h"
#include "tests/App/Service/Junk/JunkTestSupport.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace junktest {
namespace {

std::vector<std::string> titles(const std::vector<DetailInfoPtr>& nodes) {
    std::vector<std::string> result;
    for (const auto& node : nodes) result.push_back(node->title);
    // Sorted, so the checks do not depend on the order in which a folder is listed.
    std::sort(result.begin(), result.end());
    return result;
}

// These wrappers turn the scanners into objects that the `run` template can take, with conversions
// left to the call.
auto photos = [](auto&&... arguments) { iPhotoJunkService::scaniPhotoJunk(arguments...); };
auto backups = [](auto&&... arguments) { iTunesJunkService::scaniTunesJunk(arguments...); };
auto mail = [](auto&&... arguments) { EmailJunkService::scanEmailJunk(arguments...); };

TEST(iPhotoJunkServiceTest, ListsCachedPicturesOfTheLastLibraryOnce) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    const std::string pictures = platform::Locations::pictures();
    // `write` takes a path relative to the directory, so the directory's path and the slash after
    // it are cut off. skip.jpg lies in a second library and must not show up, since a single
    // library is scanned.
    dir.write(pictures.substr(dir.path().size() + 1) + "/Other.photoslibrary/resources/media/face/skip.jpg", "1");
    // The name goes on after ".photoslibrary" and is still taken as a library.
    const std::string library = pictures + "/Photos.photoslibrary.old";
    auto put = [&](const std::string& relative, const std::string& data) {
        dir.write(library.substr(dir.path().size() + 1) + "/" + relative, data);
    };
    // The name decides what is offered: a.png.tmp counts although it does not end in a picture
    // ending, while upper-case IMG.JPG and the hidden .thumb.jpg do not. The folder album.jpg is
    // taken whole, so inner.png gets no row.
    put("resources/media/face/face.jpg", "12");
    put("resources/media/face/x.jpeg", "123");
    put("resources/media/face/IMG.JPG", "1234");
    put("resources/media/face/.thumb.jpg", "1");
    put("resources/media/master/sub/a.png.tmp", "1");
    put("resources/Version/album.jpg/inner.png", "12345");

    FeatureInfo info = feature(811, {{CategoryKind::Clean, {}}, {CategoryKind::PhotoCache, {}}});
    Record record = run(photos, info, "pro");
    ASSERT_EQ(record.dones, 1);
    ASSERT_EQ(record.results.size(), 2u);
    EXPECT_TRUE(record.results.at(0).first.empty());
    const auto& cache = record.results.at(1);
    EXPECT_EQ(titles(cache.first), (std::vector<std::string>{"a.png.tmp", "album.jpg", "face.jpg", "x.jpeg"}));
    // face.jpg has 2 bytes, x.jpeg 3, a.png.tmp 1, and album.jpg 5 through the file inside it: 11
    // in all.
    EXPECT_EQ(sizeOf(cache), 2 + 3 + 1 + 5);
    // One progress step of a half, although the feature has two categories.
    EXPECT_EQ(record.percents, (std::vector<float>{0.5f}));

    // The other version is held only to ending once; its results are not compared.
    Record regular = run(photos, info, "regular");
    EXPECT_EQ(regular.dones, 1);
    EXPECT_EQ(Service::ScanStatus::value(811), 1);
}

TEST(iPhotoJunkServiceTest, PicturesKeptElsewhereThroughALinkAreScanned) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    const std::string pictures = platform::Locations::pictures();
    dir.write("disk/Pictures/Photos.photoslibrary/resources/media/face/face.jpg", "12");
    dir.write("disk/Linked.photoslibrary/resources/media/face/linked.jpg", "12");
    // Only the parent is made: creating the link fails if something already exists at the path of
    // the pictures folder.
    std::filesystem::create_directories(std::filesystem::path(pictures).parent_path());
    std::filesystem::create_directory_symlink(dir / "disk/Pictures", pictures);
    // Listed after the real library: taken, it would win.
    std::filesystem::create_directory_symlink(dir / "disk/Linked.photoslibrary", dir / "disk/Pictures/Z.photoslibrary");
    // The two links are treated differently: the pictures folder is followed to the other disk,
    // but a library that is itself a link is passed over.
    Record record = run(photos, feature(813, {{CategoryKind::PhotoCache, {}}}), "pro");
    ASSERT_EQ(record.dones, 1);
    EXPECT_EQ(titles(record.results.at(0).first), std::vector<std::string>{"face.jpg"});
}

TEST(iPhotoJunkServiceTest, NoLibraryReportsEmpty) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    Record record = run(photos, feature(812, {{CategoryKind::PhotoCache, {}}}), "pro");
    EXPECT_EQ(record.dones, 1);
    // A category with nothing to scan still reports its index with size 0 before the scan ends.
    EXPECT_EQ(record.singles, (std::vector<std::pair<int64_t, int64_t>>{{0, 0}}));
}

TEST(iTunesJunkServiceTest, BackupsAreNamedFromTheirInfoPlistReadInPlace) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    const std::string backupsFolder = platform::Locations::deviceBackups();
    // The three folders differ in their Info.plist: b1 has one with a name, b2 one without a name,
    // and b3 has none.
    platform::FileManager::createDirectory(backupsFolder + "/b1", true);
    platform::FileManager::createDirectory(backupsFolder + "/b2", true);
    platform::FileManager::createDirectory(backupsFolder + "/b3", true);
    platform::PlistValue::Dictionary named{{"Display Name", "Test phone"}};
    platform::PropertyList::writeFile(backupsFolder + "/b1/Info.plist", named);
    platform::PropertyList::writeFile(backupsFolder + "/b2/Info.plist", platform::PlistValue::Dictionary{});
    platform::FileManager::writeAtomically(backupsFolder + "/b3/Manifest.db", "data");
    platform::FileManager::writeAtomically(backupsFolder + "/loose.bin", "xy");
    platform::FileManager::writeAtomically(backupsFolder + "/.hidden", "xy");
    // This plist holds a display name too, but lies outside the device backup folder, so its
    // folder is listed as b9.
    dir.write("elsewhere/b9/Info.plist", "<plist><dict><key>Display Name</key><string>No</string></dict></plist>");
    // Every item of the fixture with its size and time: the redirected temporary folder, where a
    // copy of a backup's Info.plist would go, lies inside it.
    ASSERT_EQ(platform::Locations::temporary().rfind(dir.path() + "/", 0), 0u);
    // Links are judged by themselves and not by their targets, and whatever is not a regular file
    // gets size 0. The times of folders are included, so even a file that was created and removed
    // again during the scan would show as a change.
    const auto tree = [&dir] {
        std::vector<std::string> items;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
            const auto status = std::filesystem::symlink_status(entry.path());
            items.push_back(entry.path().string() + " " +
                            std::to_string(std::filesystem::is_regular_file(status) ? entry.file_size() : 0) + " " +
                            std::to_string(entry.last_write_time().time_since_epoch().count()));
        }
        std::sort(items.begin(), items.end());
        return items;
    };
    // Taken after the last write of the fixture and right before the scan, so a difference
    // afterwards can only come from the scan.
    const auto before = tree();

    Record record = run(backups, feature(821, {{CategoryKind::Clean, {{backupsFolder, "Folder"}, {dir / "elsewhere", "Folder"}}}, {CategoryKind::Clean, {}}}), "pro");
    ASSERT_EQ(record.dones, 1);
    // The empty title is b2, whose plist was read but gave no name; b3, without a plist, falls
    // back to its folder name. .hidden is missing.
    EXPECT_EQ(titles(record.results.at(0).first), (std::vector<std::string>{"", "Test phone", "b3", "b9", "loose.bin"}));
    EXPECT_TRUE(record.results.at(1).first.empty());
    EXPECT_EQ(tree(), before);
}

TEST(EmailJunkServiceTest, AttachmentsOfTheListedMailboxesOnly) {
    testsupport::TempDir dir;
    const std::string mailData = dir.mkdir("Mail");
    // The value of B is a number and not a string, so it names no mailbox folder and the result
    // holds V7 alone.
    platform::PlistValue::Dictionary ids{{"A", "V7"}, {"B", 3}};
    platform::PropertyList::writeFile(mailData + "/PersistenceInfo.plist",
                                      platform::PlistValue::Dictionary{{"MailVersionDirectoryIdentifiersX", ids}});
    dir.write("Mail/V7/Data/Attachments/1/2/report.pdf", "12345");
    dir.write("Mail/V7/Data/Attachments/1/.hidden.pdf", "1");
    dir.write("Mail/V7/Data/Attachments/1/empty.txt", "");
    // V8 exists on disk but is not among the listed identifiers, so its attachment must not be
    // offered.
    dir.write("Mail/V8/Data/Attachments/1/other.pdf", "1");
    dir.write("downloads/file.zip", "12");

    EXPECT_EQ(EmailJunkService::getMailAttachmentsDirectoryId(platform::URL::fileURLWithPath(mailData)),
              std::vector<std::string>{"V7"});
    Record record = run(mail, feature(831, {{CategoryKind::EmailAttachment, {{mailData, "Folder"}}},
                                            {CategoryKind::Clean, {{dir / "downloads", "Folder"}}}}), "pro");
    ASSERT_EQ(record.dones, 1);
    EXPECT_EQ(titles(record.results.at(0).first), std::vector<std::string>{"report.pdf"});
    // Higher than the number of rows: a file can be counted without being listed.
    EXPECT_EQ(record.results.at(0).second->fileNumber, 2);
    EXPECT_EQ(titles(record.results.at(1).first), std::vector<std::string>{"file.zip"});
    // Two categories, each reporting a share of one half.
    EXPECT_EQ(record.percents, (std::vector<float>{0.5f, 0.5f}));
}

// The tests of this fixture share one made-up machine: folders for three volumes, a mount table
// and a sysfs tree that agree on the device numbers.
class TrashBinServiceTest : public testing::Test {
protected:
    // A removable FAT stick, a USB disk whose sysfs says "removable" 0, an HFS+ disk and the root
    // file system, described through the redirect; two more volumes that a desktop mounted.
    void SetUp() override {
        // The folder's real name contains one backslash. A mount table writes that character as
        // \134 in octal, so the volume matches this folder only if the escape is decoded.
        stick = dir.mkdir("media/NO\\NAME");
        usb = dir.mkdir("media/LINKED");
        hfs = dir.mkdir("media/MAC");
        // The third field, such as 8:17, is the device number, under which the device is looked up
        // in sys/dev/block. The last three mounts have no entry there.
        dir.write("proc/self/mountinfo",
                  "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                  "2 1 8:17 / " + dir.path() + "/media/NO\\134NAME rw - vfat /dev/sdb1 rw\n"
                  "3 1 8:33 / " + hfs + " rw - hfsplus /dev/sdc1 rw\n"
                  "4 1 8:49 / " + usb + " rw - exfat /dev/sdd1 rw\n"
                  "5 1 8:65 / /media/tester/DESK rw - vfat /dev/sde1 rw\n"
                  "6 1 8:81 / /run/media/tester/RUN rw - vfat /dev/sdf1 rw\n"
                  "7 1 8:97 / /media/other/THEIRS rw - vfat /dev/sdg1 rw\n");
        // The partition itself says 0. Its parent folder says 1, and the volume is expected to be
        // removable, so the answer has to come from the parent.
        dir.write("sys/dev/block/8:17/removable", "0");
        dir.write("sys/dev/block/removable", "1");  // the disk that holds partition 8:17
        dir.write("sys/dev/block/8:33/removable", "1");
        dir.write("sys/dev/block/8:1/removable", "0");
        // Both the disk and its flag deny that it is removable; what tells is "usb2" in the path,
        // seen only once the link below is resolved to its target.
        dir.write("sys/devices/pci0000:00/0000:00:14.0/usb2/2-1/host6/block/sdd/removable", "0");
        dir.write("sys/devices/pci0000:00/0000:00:14.0/usb2/2-1/host6/block/sdd/sdd1/size", "1");
        std::filesystem::create_symlink("../../devices/pci0000:00/0000:00:14.0/usb2/2-1/host6/block/sdd/sdd1",
                                        dir / "sys/dev/block/8:49");
    }
    // Declared before `places`, which takes its path when it is built.
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places{dir.path()};
    std::string stick, usb, hfs;
};

TEST_F(TrashBinServiceTest, VolumesFromTheMountTable) {
    // The user name decides about the desktop's mount places: /media/tester and /run/media/tester
    // count as removable, /media/other does not.
    auto volumes = platform::Volumes::mounted(dir / "proc/self/mountinfo", dir / "sys", "tester");
    ASSERT_EQ(volumes.size(), 7u);
    EXPECT_FALSE(volumes[0].unmountable);
    EXPECT_EQ(volumes[1].mountPoint, stick);
    EXPECT_EQ(volumes[1].name(), "NO\\NAME");
    EXPECT_EQ(volumes[2].fileSystemType, "hfsplus");
    // The stick by its disk, the USB disk by its bus, two by the desktop's mount places.
    const bool removable[] = {true, true, true, true, true, true, false};
    // Starts at 1, so the first value in the table is never compared; the root file system is
    // checked above for not being unmountable.
    for (std::size_t i = 1; i < volumes.size(); ++i) EXPECT_EQ(volumes[i].removable, removable[i]) << volumes[i].mountPoint;
}

TEST_F(TrashBinServiceTest, ListsTheUserTrashAndTheUsersOwnTrashOnRemovableVolumes) {
    const std::string trash = platform::Locations::trash();
    platform::FileManager::createDirectory(trash + "/files/old folder", true);
    platform::FileManager::writeAtomically(trash + "/files/old folder/a", "1234");
    // Hidden entries of the home trash are neither listed nor counted, unlike the .dotfile on the
    // stick below.
    platform::FileManager::writeAtomically(trash + "/files/.view-settings", "1");
    platform::FileManager::writeAtomically(trash + "/files/note.txt", "12");
    const std::string me = std::to_string(geteuid()), other = std::to_string(geteuid() + 1);
    // A volume can hold a user's trash in two places, ".Trash-" with the user id or a folder named
    // by the id inside a shared ".Trash". Both are filled here and end up in one category.
    dir.write("media/NO\\NAME/.Trash-" + me + "/files/.dotfile", "123");
    dir.write("media/NO\\NAME/.Trash/" + me + "/files/photo.jpg", "12345");
    dir.write("media/NO\\NAME/.Trash/" + me + "/files/dir/inner", "1");
    // The shared .Trash is used only with its sticky bit set. Without this call photo.jpg and dir
    // would be missing, as unsticky.txt is on the USB disk.
    ASSERT_EQ(chmod((stick + "/.Trash").c_str(), 01777), 0);
    dir.write("media/NO\\NAME/.Trash-" + other + "/files/theirs.txt", "1");
    dir.write("media/NO\\NAME/.Trash/" + other + "/files/theirs.txt", "1");
    // sysfs calls this disk removable, yet no category is expected for it: the HFS+ volume is left
    // out.
    dir.write("media/MAC/.Trash-" + me + "/files/mac.txt", "1");
    // On the USB disk the user's trash is a link to a home, and .Trash is not sticky.
    dir.write("elsewhere/files/letter.txt", "1");  // a home that happens to hold a "files" folder
    // The link must not be followed, or files from a home would be offered as trash of the volume.
    std::filesystem::create_symlink(dir / "elsewhere", usb + "/.Trash-" + me);
    dir.write("media/LINKED/.Trash/" + me + "/files/unsticky.txt", "1");

    FeatureInfo info = feature(841, {{CategoryKind::Clean, {{trash + "/files", "Folder"}}}});
    FeatureInfo result;
    int64_t total = -1;
    int dones = 0;
    TrashBinService::scanTrashBin(
        info, "pro", {}, {}, [](int64_t, int64_t) { ADD_FAILURE() << "singleDone"; },
        [&](const FeatureInfo& feature, int64_t size) {
            result = feature;
            total = size;
            ++dones;
        },
        platform::DispatchQueue::concurrent("scanDispatch"));
    scantest::pumpUntil([&] { return dones > 0; });
    ASSERT_EQ(dones, 1);
    // The given category plus one each for the stick and the USB disk. They are added to the
    // feature handed back, while the caller's own keeps its single category.
    ASSERT_EQ(result.categoryInfo.size(), 3u);
    EXPECT_EQ(info.categoryInfo.size(), 1u);
    EXPECT_EQ(titles(result.categoryInfo[0].details), (std::vector<std::string>{"note.txt", "old folder"}));
    const CategoryInfo& volume = result.categoryInfo[1];
    EXPECT_EQ(volume.title, "NO\\NAME");
    EXPECT_EQ(volume.type, CategoryKind::OtherDiskTrashBins);
    EXPECT_EQ(volume.state, 0);
    EXPECT_EQ(volume.finder, 1);
    EXPECT_EQ(volume.description, TrashBinService::volumeDescription);
    EXPECT_EQ(titles(volume.details), (std::vector<std::string>{".dotfile", "dir", "photo.jpg"}));
    // .dotfile has 3 bytes, photo.jpg 5 and dir/inner 1.
    EXPECT_EQ(volume.size, 9);
    EXPECT_EQ(result.categoryInfo[2].title, "LINKED");
    // A removable volume keeps its category even when no trash on it may be used.
    EXPECT_TRUE(result.categoryInfo[2].details.empty());
    // The home trash gives 6, from 4 bytes in "old folder" and 2 in note.txt, and the stick gives
    // 9.
    EXPECT_EQ(total, 6 + 9);
    EXPECT_EQ(Service::ScanStatus::value(841), 1);

    // An entry directly in "files" has its record in the neighbouring "info" folder, under its
    // name with ".trashinfo" added. Something deeper, such as a file in a trashed folder, has no
    // record of its own.
    auto record = TrashBinService::trashInfoURL(platform::URL::fileURLWithPath(trash + "/files/note.txt"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->path(), trash + "/info/note.txt.trashinfo");
    EXPECT_FALSE(TrashBinService::trashInfoURL(platform::URL::fileURLWithPath(trash + "/files/old folder/a")));
}

TEST_F(TrashBinServiceTest, AnEmptyFeatureOrAnotherVersionStillEndsOnce) {
    // Replaces the mount table written by `SetUp`, so no volume can add a category or a size.
    dir.write("proc/self/mountinfo", "");
    for (std::string version : {"pro", "regular"}) {
        int dones = 0;
        TrashBinService::scanTrashBin(feature(842, {}), version, {}, {}, {},
                                      [&](const FeatureInfo&, int64_t size) {
                                          EXPECT_EQ(size, 0);
                                          ++dones;
                                      },
                                      platform::DispatchQueue::concurrent("scanDispatch"));
        scantest::pumpUntil([&] { return dones > 0; });
        // The wait ends at the first done; this check fails if more than one had arrived by then.
        EXPECT_EQ(dones, 1) << version;
    }
}

}  // namespace
}  // namespace junktest
