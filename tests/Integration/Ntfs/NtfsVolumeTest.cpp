#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/Ntfs/NtfsWriter.h"
#include "App/Service/Ntfs/USBServices.h"
#include "HelperTool/Operations/HelperOperations.h"
#include "HelperTool/Operations/NtfsWriteAccess.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Process.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::Process;
using sweepora::Folders;
using sweepora::NtfsWriter;

// Hands what the helper's operations report to the application's receiver of the request.
class Relay : public sweepora::ProgressSink {
public:
    explicit Relay(std::shared_ptr<sweepora::DeleteFilesProgressProtocol> to) : to_(std::move(to)) {}
    void processed(const std::string& path, std::int64_t size, std::int64_t module) override {
        to_->processed(path, size, module);
    }
    void finished(bool result, const Folders& folders, std::int64_t module) override {
        to_->finished(result, folders, module);
    }

private:
    std::shared_ptr<sweepora::DeleteFilesProgressProtocol> to_;
};

// A small NTFS image on a loop device of our own, mounted read-only with NTFS-3G.
class NtfsVolume : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root";
        const auto image = dir_ / "volume.img";
        fs::resize_file(dir_.write("volume.img"), 16 << 20);
        if (!Process::run("/usr/sbin/mkntfs", {"-F", "-Q", "-q", "-L", "Stick", image}).succeeded())
            GTEST_SKIP() << "mkntfs is missing or failed";
        const auto loop = Process::run("/usr/sbin/losetup", {"--find", "--show", image});
        if (!loop.succeeded()) GTEST_SKIP() << "no loop device: " << loop.standardError;
        device_ = loop.standardOutput.substr(0, loop.standardOutput.find('\n'));
        fs::create_directories(readOnly_);
        fs::create_directories(dir_ / "world/mnt");
        const auto mount = Process::run("/usr/bin/ntfs-3g", {"-o", "ro", device_, readOnly_});
        if (!mount.succeeded()) GTEST_SKIP() << "mounting is refused here: " << mount.standardError;
    }
    void TearDown() override {
        for (const auto& point : {platform::Locations::ntfsMountPoint(), readOnly_})
            Process::run("/usr/bin/umount", {"--", point});
        if (!device_.empty()) Process::run("/usr/sbin/losetup", {"-d", device_});  // ours only
    }

    testsupport::TempDir dir_;
    testsupport::RedirectedPlaces places_{dir_ / "world"};
    std::string readOnly_ = dir_ / "ro";
    std::string device_;
};

TEST_F(NtfsVolume, IsFoundMadeWritableCopiedToDeletedFromAndEjected) {
    const auto disks = sweepora::USBServices::getNTFSInfo();
    const auto found = std::find_if(disks.begin(), disks.end(), [&](const auto& d) { return d->url == readOnly_; });
    ASSERT_NE(found, disks.end());
    const auto disk = *found;
    EXPECT_EQ("/dev/" + disk->diskId, device_);
    const std::size_t row = static_cast<std::size_t>(found - disks.begin());

    // Each request as the helper takes it, answers included, off the main thread.
    auto world = NtfsWriter::World::standard();
    world.send = [&](const Folders& folders, std::shared_ptr<sweepora::DeleteFilesProgressProtocol> receiver,
                     std::int64_t type, std::int64_t moduleIndex) {
        platform::DispatchQueue::global().async([=] {
            sweepora::ConnectionScope scope;
            sweepora::HelperOperations().operation(folders, std::make_shared<Relay>(receiver), type, moduleIndex,
                                                   sweepora::Requester{0, 0}, scope);
        });
    };
    auto writer = NtfsWriter::make(world);
    const auto file = dir_.write("outside/report.txt", "copied onto NTFS");
    std::optional<NtfsWriter::Outcome> outcome;
    ASSERT_EQ(writer->write(disk, row, file, [&](NtfsWriter::Outcome o) { outcome = o; }), NtfsWriter::Refusal::none);
    platform::DispatchQueue::pumpMainUntil([&] { return outcome.has_value(); }, std::chrono::seconds(60));
    ASSERT_EQ(outcome, NtfsWriter::Outcome::copied);
    EXPECT_EQ(writer->writableDevice(), device_);
    EXPECT_EQ(platform::FileManager::contentsOfFile(platform::Locations::ntfsMountPoint() + "/report.txt"),
              "copied onto NTFS");

    sweepora::USBServices::getNTFSFolderInfo(row, disks);
    const auto copied =
        std::find_if(disk->files.begin(), disk->files.end(), [](const auto& f) { return f->title == "report.txt"; });
    ASSERT_NE(copied, disk->files.end());
    (*copied)->state = 1;
    bool removed = false;
    ASSERT_TRUE(writer->deleteTicked(*disk, [&](auto) { removed = true; }));
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return removed; }, std::chrono::seconds(60)));
    EXPECT_FALSE(fs::exists(platform::Locations::ntfsMountPoint() + "/report.txt"));

    std::optional<bool> down;
    ASSERT_TRUE(writer->unmount([&](bool went) { down = went; }));
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return down.has_value(); }, std::chrono::seconds(60)));
    EXPECT_TRUE(*down);
    EXPECT_EQ(sweepora::USBServices::getDevInfo(platform::Locations::ntfsMountPoint()), "");
}

// What the volume window's Write asks: the read-only volume becomes writable where it is mounted.
TEST_F(NtfsVolume, AReadOnlyVolumeIsMadeWritableWhereItIsMounted) {
    auto world = NtfsWriter::World::standard();
    world.send = [](const Folders& folders, std::shared_ptr<sweepora::DeleteFilesProgressProtocol>, std::int64_t type,
                    std::int64_t) {
        ASSERT_EQ(type, static_cast<std::int64_t>(sweepora::OperationType::handleUSB));
        sweepora::NtfsWriteAccess(sweepora::NtfsSettings::standard()).handleUSB(folders, sweepora::Requester{0, 0});
    };
    NtfsWriter::make(world)->remountWritable({readOnly_}, nullptr);

    EXPECT_FALSE(platform::FileManager::writeAtomically(readOnly_ + "/new.txt", "written")) << "still read-only";
    EXPECT_EQ(platform::FileManager::contentsOfFile(readOnly_ + "/new.txt"), "written");
}

}  // namespace
