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

namespace junktest {
namespace {

std::vector<std::string> titles(const std::vector<DetailInfoPtr>& nodes) {
    std::vector<std::string> result;
    for (const auto& node : nodes) result.push_back(node->title);
    std::sort(result.begin(), result.end());
    return result;
}

auto photos = [](auto&&... arguments) { iPhotoJunkService::scaniPhotoJunk(arguments...); };
auto backups = [](auto&&... arguments) { iTunesJunkService::scaniTunesJunk(arguments...); };
auto mail = [](auto&&... arguments) { EmailJunkService::scanEmailJunk(arguments...); };

TEST(iPhotoJunkServiceTest, ListsCachedPicturesOfTheLastLibraryOnce) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    const std::string pictures = platform::Locations::pictures();
    dir.write(pictures.substr(dir.path().size() + 1) + "/Other.photoslibrary/resources/media/face/skip.jpg", "1");
    const std::string library = pictures + "/Photos.photoslibrary.old";
    auto put = [&](const std::string& relative, const std::string& data) {
        dir.write(library.substr(dir.path().size() + 1) + "/" + relative, data);
    };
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
    EXPECT_EQ(sizeOf(cache), 2 + 3 + 1 + 5);
    EXPECT_EQ(record.percents, (std::vector<float>{0.5f}));

    Record regular = run(photos, info, "regular");
    EXPECT_EQ(regular.dones, 1);
    EXPECT_EQ(Service::ScanStatus::value(811), 1);
}

TEST(iPhotoJunkServiceTest, NoLibraryReportsEmpty) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    Record record = run(photos, feature(812, {{CategoryKind::PhotoCache, {}}}), "pro");
    EXPECT_EQ(record.dones, 1);
    EXPECT_EQ(record.singles, (std::vector<std::pair<int64_t, int64_t>>{{0, 0}}));
}

TEST(iTunesJunkServiceTest, BackupsAreNamedFromTheirInfoPlistReadInPlace) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    const std::string backupsFolder = platform::Locations::deviceBackups();
    platform::FileManager::createDirectory(backupsFolder + "/b1", true);
    platform::FileManager::createDirectory(backupsFolder + "/b2", true);
    platform::FileManager::createDirectory(backupsFolder + "/b3", true);
    platform::PlistValue::Dictionary named{{"Display Name", "Test phone"}};
    platform::PropertyList::writeFile(backupsFolder + "/b1/Info.plist", named);
    platform::PropertyList::writeFile(backupsFolder + "/b2/Info.plist", platform::PlistValue::Dictionary{});
    platform::FileManager::writeAtomically(backupsFolder + "/b3/Manifest.db", "data");
    platform::FileManager::writeAtomically(backupsFolder + "/loose.bin", "xy");
    platform::FileManager::writeAtomically(backupsFolder + "/.hidden", "xy");
    dir.write("elsewhere/b9/Info.plist", "<plist><dict><key>Display Name</key><string>No</string></dict></plist>");
    const auto before = platform::FileManager::contentsOfDirectory(dir.path());

    Record record = run(backups, feature(821, {{CategoryKind::Clean, {{backupsFolder, "Folder"}, {dir / "elsewhere", "Folder"}}}, {CategoryKind::Clean, {}}}), "pro");
    ASSERT_EQ(record.dones, 1);
    EXPECT_EQ(titles(record.results.at(0).first), (std::vector<std::string>{"", "Test phone", "b3", "b9", "loose.bin"}));
    EXPECT_TRUE(record.results.at(1).first.empty());
    EXPECT_EQ(platform::FileManager::contentsOfDirectory(dir.path()), before);
}

TEST(EmailJunkServiceTest, AttachmentsOfTheListedMailboxesOnly) {
    testsupport::TempDir dir;
    const std::string mailData = dir.mkdir("Mail");
    platform::PlistValue::Dictionary ids{{"A", "V7"}, {"B", 3}};
    platform::PropertyList::writeFile(mailData + "/PersistenceInfo.plist",
                                      platform::PlistValue::Dictionary{{"MailVersionDirectoryIdentifiersX", ids}});
    dir.write("Mail/V7/Data/Attachments/1/2/report.pdf", "12345");
    dir.write("Mail/V7/Data/Attachments/1/.hidden.pdf", "1");
    dir.write("Mail/V7/Data/Attachments/1/empty.txt", "");
    dir.write("Mail/V8/Data/Attachments/1/other.pdf", "1");
    dir.write("downloads/file.zip", "12");

    EXPECT_EQ(EmailJunkService::getMailAttachmentsDirectoryId(platform::URL::fileURLWithPath(mailData)),
              std::vector<std::string>{"V7"});
    Record record = run(mail, feature(831, {{CategoryKind::EmailAttachment, {{mailData, "Folder"}}},
                                            {CategoryKind::Clean, {{dir / "downloads", "Folder"}}}}), "pro");
    ASSERT_EQ(record.dones, 1);
    EXPECT_EQ(titles(record.results.at(0).first), std::vector<std::string>{"report.pdf"});
    EXPECT_EQ(record.results.at(0).second->fileNumber, 2);
    EXPECT_EQ(titles(record.results.at(1).first), std::vector<std::string>{"file.zip"});
    EXPECT_EQ(record.percents, (std::vector<float>{0.5f, 0.5f}));
}

class TrashBinServiceTest : public testing::Test {
protected:
    // A removable FAT stick, an HFS+ disk and the root file system, described through the redirect.
    void SetUp() override {
        stick = dir.mkdir("media/NO\\NAME");
        hfs = dir.mkdir("media/MAC");
        dir.write("proc/self/mountinfo",
                  "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                  "2 1 8:17 / " + dir.path() + "/media/NO\\134NAME rw - vfat /dev/sdb1 rw\n"
                  "3 1 8:33 / " + hfs + " rw - hfsplus /dev/sdc1 rw\n");
        dir.write("sys/dev/block/8:17/removable", "0");
        dir.write("sys/dev/block/removable", "1");  // the disk that holds partition 8:17
        dir.write("sys/dev/block/8:33/removable", "1");
        dir.write("sys/dev/block/8:1/removable", "0");
    }
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places{dir.path()};
    std::string stick, hfs;
};

TEST_F(TrashBinServiceTest, VolumesFromTheMountTable) {
    auto volumes = platform::Volumes::mounted(dir / "proc/self/mountinfo", dir / "sys");
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_FALSE(volumes[0].unmountable);
    EXPECT_EQ(volumes[1].mountPoint, stick);
    EXPECT_EQ(volumes[1].name(), "NO\\NAME");
    EXPECT_TRUE(volumes[1].removable);
    EXPECT_EQ(volumes[2].fileSystemType, "hfsplus");
}

TEST_F(TrashBinServiceTest, ListsTheUserTrashAndEveryUsersTrashOnRemovableVolumes) {
    const std::string trash = platform::Locations::trash();
    platform::FileManager::createDirectory(trash + "/files/old folder", true);
    platform::FileManager::writeAtomically(trash + "/files/old folder/a", "1234");
    platform::FileManager::writeAtomically(trash + "/files/.view-settings", "1");
    platform::FileManager::writeAtomically(trash + "/files/note.txt", "12");
    dir.write("media/NO\\NAME/.Trash-1000/files/.dotfile", "123");
    dir.write("media/NO\\NAME/.Trash/0/files/photo.jpg", "12345");
    dir.write("media/NO\\NAME/.Trash/0/files/dir/inner", "1");
    dir.write("media/MAC/.Trash-1000/files/mac.txt", "1");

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
    ASSERT_EQ(result.categoryInfo.size(), 2u);
    EXPECT_EQ(info.categoryInfo.size(), 1u);
    EXPECT_EQ(titles(result.categoryInfo[0].details), (std::vector<std::string>{"note.txt", "old folder"}));
    const CategoryInfo& volume = result.categoryInfo[1];
    EXPECT_EQ(volume.title, "NO\\NAME");
    EXPECT_EQ(volume.type, CategoryKind::OtherDiskTrashBins);
    EXPECT_EQ(volume.state, 0);
    EXPECT_EQ(volume.finder, 1);
    EXPECT_EQ(volume.description, TrashBinService::volumeDescription);
    EXPECT_EQ(titles(volume.details), (std::vector<std::string>{".dotfile", "dir", "photo.jpg"}));
    EXPECT_EQ(volume.size, 9);
    EXPECT_EQ(total, 6 + 9);
    EXPECT_EQ(Service::ScanStatus::value(841), 1);

    auto record = TrashBinService::trashInfoURL(platform::URL::fileURLWithPath(trash + "/files/note.txt"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->path(), trash + "/info/note.txt.trashinfo");
    EXPECT_FALSE(TrashBinService::trashInfoURL(platform::URL::fileURLWithPath(trash + "/files/old folder/a")));
}

TEST_F(TrashBinServiceTest, AnEmptyFeatureOrAnotherVersionStillEndsOnce) {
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
        EXPECT_EQ(dones, 1) << version;
    }
}

}  // namespace
}  // namespace junktest
