/*
 * Checks the disk side of the status engine: which mounts count as volumes, how their space is
 * split into rows, and how background measurements fill those rows in. Some tests build a
 * VolumeInfo from figures in memory, others write a mountinfo file and let the volumes be found. A
 * distribution starts with one row for the unmeasured used space and one for the available space,
 * and gains a row for each file type measured. The last test runs the entire path from the first
 * request to the finished chart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "App/Service/Status/SystemStatusService.h"
#include "App/Service/Status/VolumeInfo.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/System/SystemLog.h"
#include "Platform/System/Volumes.h"
#include "tests/App/Service/Status/StatusFixture.h"

namespace sweepora {
namespace {

using namespace std::chrono_literals;

class VolumesTest : public test::StatusFixture {
protected:
    void mounts(const std::string& lines) { proc("self/mountinfo", lines); }
    // Reduces rows to name and bytes, so that whole distributions can be compared in order; the
    // percentages are checked separately with a tolerance.
    static std::vector<std::pair<std::string, std::int64_t>> rows(const std::vector<FileType>& distribution) {
        std::vector<std::pair<std::string, std::int64_t>> out;
        for (const auto& row : distribution) out.emplace_back(name(row.name), row.bytes);
        return out;
    }
    // Nothing needs to be mounted for this: the figures go straight into the object, which makes
    // impossible sizes testable too.
    static platform::Volume volume(std::int64_t capacity, std::int64_t available) {
        platform::Volume v;
        v.mountPoint = "/";
        v.device = "/dev/sda1";
        v.capacity = capacity;
        v.available = available;
        return v;
    }
};

// The disk figures agree with df -B1, which reads Used as (f_blocks - f_bfree) blocks, Avail as
// f_bavail and Use% as Used / (Used + Avail): the blocks kept for root are nobody's data.
TEST_F(VolumesTest, ReservedBlocksAreNoDataAndTheSharesAreDfs) {
    // 1 TB in blocks of 4096 bytes, 172 GB of its free blocks kept for root.
    constexpr std::uint64_t blocks = 244190208, free = 115000000, avail = 73000000, block = 4096;
    // Reserved is free minus available: 42000000 blocks of 4096 bytes.
    const auto space = platform::Volumes::spaceOf(blocks, free, avail, block);
    EXPECT_EQ(space.capacity, std::int64_t(blocks * block));
    EXPECT_EQ(space.available, std::int64_t(avail * block));
    EXPECT_EQ(space.reserved, std::int64_t((free - avail) * block));

    auto disk = volume(space.capacity, space.available);
    disk.reserved = space.reserved;
    const VolumeInfo info(disk);
    const double dfUsed = double(blocks - free) * block, dfAvail = double(avail) * block;
    // Holds only if the reserved blocks are taken out of the capacity. With the raw capacity, this
    // difference would count 172 GB of empty blocks as used.
    EXPECT_EQ(info.capacity - info.available, std::int64_t(dfUsed));
    const auto& shares = info.fileDistribution->distribution;
    ASSERT_EQ(rows(shares), (decltype(rows(shares)){{"Calculating", std::int64_t(dfUsed)}, {"Available", std::int64_t(dfAvail)}}));
    EXPECT_NEAR(shares[0].percent, dfUsed / (dfUsed + dfAvail), 1e-9);  // 63.9 %, as df says
}

TEST_F(VolumesTest, NoMainVolumeIsNoVolumeAndNoRows) {
    mounts("");
    EXPECT_EQ(VolumeInfo::getMainVolume(), nullptr);
    EXPECT_TRUE(VolumeInfo::mountedVolumes().empty());
    EXPECT_TRUE(SystemStatusService::getDiskInfo().empty());
}

TEST_F(VolumesTest, TheMainVolumeHoldsTheRootAndReadsItsSpaceAfresh) {
    // A real folder, so that the second mount point exists when its space is read.
    const std::string data = dir.mkdir("data");
    mounts("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 0:5 / /proc rw - proc proc rw\n"
           "3 1 8:3 / " + data + " rw - ext4 /dev/sda3 rw\n");
    // Of the three mounts listed, proc is left out, as it holds no files on a disk.
    const auto volumes = VolumeInfo::mountedVolumes();
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0]->mountPoint, "/");
    const auto main = VolumeInfo::getMainVolume();
    ASSERT_NE(main, nullptr);
    EXPECT_GT(main->capacity, 0);
    // The same object must come back, not an equal one, or measured rows would be lost between two
    // requests.
    EXPECT_EQ(VolumeInfo::getMainVolume(), main) << "kept for its measuring state";

    // The other volume goes away: it no longer has a capacity, so it gives no shares.
    auto other = volumes[1];
    // Requested while still mounted, so the refresh below has to clear rows that already exist.
    other->getDistribution();
    mounts("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n");
    other->refresh();
    EXPECT_FALSE(other->isMounted);
    EXPECT_EQ(other->capacity, 0);
    for (const auto& row : other->fileDistribution->distribution) EXPECT_EQ(row.percent, 0);
}

TEST_F(VolumesTest, DistributionFillsAsMeasurementsArrive) {
    // 500 GB with 200 GB available leaves 300 GB used, which is 0.6 of the capacity.
    VolumeInfo info(volume(500'000'000'000, 200'000'000'000));
    const auto& d = *info.fileDistribution;
    EXPECT_EQ(rows(d.distribution),
              (std::vector<std::pair<std::string, std::int64_t>>{{"Calculating", 300'000'000'000}, {"Available", 200'000'000'000}}));
    EXPECT_DOUBLE_EQ(d.distribution[0].percent, 0.6);
    // A measured size of zero still gets its row, which tells it apart from a type not measured
    // yet.
    info.updateDistribution(FileTypeName::IOS, 0);
    info.updateDistribution(FileTypeName::Apps, 40'000'000'000);
    // With both types known, the used space left over becomes Other: 300 - 0 - 40 = 260 GB.
    EXPECT_EQ(rows(info.fileDistribution->distribution),
              (std::vector<std::pair<std::string, std::int64_t>>{
                  {"Other", 260'000'000'000}, {"Available", 200'000'000'000}, {"iOS Backup", 0}, {"Apps", 40'000'000'000}}));
    // Shares refer to the whole capacity, 40 / 500, not to the used space.
    EXPECT_DOUBLE_EQ(info.fileDistribution->distribution[3].percent, 0.08);
    info.updateDistribution(FileTypeName::Apps, 50'000'000'000);
    // Other is not computed again when Apps grows from 40 to 50 GB.
    EXPECT_EQ(info.fileDistribution->distribution[0].bytes, 260'000'000'000) << "a known row changes alone";
}

TEST_F(VolumesTest, CapacityZeroGivesNoSharesAndFractionsStayInRange) {
    VolumeInfo empty(volume(0, 0));
    for (const auto& row : empty.fileDistribution->distribution) EXPECT_EQ(row.percent, 0);
    // A zero whole gives 0 instead of a division by zero, and results outside 0 to 1 are cut to
    // the nearer end.
    EXPECT_EQ(VolumeInfo::share(5, 0), 0);
    EXPECT_EQ(VolumeInfo::share(150, 100), 1);
    EXPECT_EQ(VolumeInfo::share(-5, 100), 0);
    // Used space would be 100 - 300 = -200 here, so both rows depend on that cut.
    VolumeInfo over(volume(100, 300));  // more free than capacity, as a damaged reading may say
    for (const auto& row : over.fileDistribution->distribution) {
        EXPECT_GE(row.percent, 0);
        EXPECT_LE(row.percent, 1);
    }
}

TEST_F(VolumesTest, TheFirstRequestMeasuresApplicationsAndDeviceBackupsInTheBackground) {
    mounts("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n");
    // The fixture points SWEEPORA_ROOT at this folder, so the measurement finds /opt here and not
    // on the real disk.
    dir.write("root/opt/tool/bin/tool", std::string(3000, 'x'));
    const std::string backups = platform::Locations::deviceBackups();
    // Makes sure the backup folder lies inside the temporary one before anything is written. The
    // next line also relies on it, cutting off that prefix because write() takes a relative path.
    ASSERT_EQ(backups.rfind(dir.path(), 0), 0u);
    dir.write(backups.substr(dir.path().size() + 1) + "/phone/Manifest.db", std::string(1000, 'y'));
    // Capturing has to start before the first request, since that request sets off the
    // measurements and their log lines.
    platform::SystemLog::Capture log;
    testing::internal::CaptureStdout();
    const auto first = SystemStatusService::getDiskInfo();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0].name, "Calculating");
    const auto main = VolumeInfo::getMainVolume();
    // The results arrive through the main queue, so it must be run while waiting; four rows mean
    // that both measurements are in.
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil(
        [&] { return main->fileDistribution->distribution.size() == 4; }, 10s));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the sizes are debug lines of the log";
    // A measurement an earlier test left running may still log its own line here: look for ours.
    const auto logged = [&](const std::string& text) {
        const auto lines = log.lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("THE Apps SIZE IS 3000"));
    EXPECT_TRUE(logged("THE IOS SIZE IS 1000"));
    const auto& d = main->fileDistribution->distribution;
    EXPECT_EQ(d[0].name, FileTypeName::Other);
    // Searched by name, as the order of the two measured rows depends on which measurement ends
    // first.
    const auto apps = std::find_if(d.begin(), d.end(), [](const FileType& r) { return r.name == FileTypeName::Apps; });
    ASSERT_NE(apps, d.end());
    EXPECT_EQ(apps->bytes, 3000);
    const auto ios = std::find_if(d.begin(), d.end(), [](const FileType& r) { return r.name == FileTypeName::IOS; });
    ASSERT_NE(ios, d.end());
    EXPECT_EQ(ios->bytes, 1000);
    // Asked again once everything is measured, the service must give four rows that fill the
    // chart.
    const auto later = SystemStatusService::getDiskInfo();
    EXPECT_EQ(later.size(), 4u);
    double sum = 0;
    for (const auto& row : later) sum += row.size;
    EXPECT_NEAR(sum, 100, 1e-6);
}

}  // namespace
}  // namespace sweepora
