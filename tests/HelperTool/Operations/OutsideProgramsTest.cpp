#include "HelperTool/Operations/DnsFlush.h"
#include "HelperTool/Operations/NtfsCopy.h"
#include "HelperTool/Operations/NtfsWriteAccess.h"

#include "FakeSystem.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "LoopDevice.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "Platform/Foundation/FileManager.h"

namespace sweepora {
namespace {

using fakes::FakeSystem;
using Runs = std::vector<std::vector<std::string>>;

const Requester me{::geteuid(), ::getegid()};
constexpr std::uint32_t nobody = 65534;

TEST(DnsFlushTest, JudgesByExitStatusAndOutput) {
    struct Case {
        std::string output;
        int status;
        bool result;
        Folders folders;
        std::string errorOutput = {};
    };
    const std::string noResolver = "Failed to flush caches: Unit dbus-org.freedesktop.resolve1.service not found.\n";
    const std::vector<Case> cases = {
        {"", 0, true, {}},
        {"Failed to flush caches\n", 0, false, {{"Failed to flush caches\n", {}}}},
        {"", 1, false, {{"Error", {}}}},
        {"\xFF\xFE", 1, false, {{"Error", {}}}},
        {"", 1, false, {{noResolver, {}}}, noResolver},  // no systemd-resolved: its reason, not "Error"
    };
    for (const Case& c : cases) {
        FakeSystem system;
        system.program("resolvectl", c.output, c.status, 0755, c.errorOutput);
        DnsFlush::Answer answer = DnsFlush::flush();
        EXPECT_EQ(answer.result, c.result) << c.output;
        EXPECT_EQ(answer.folders, c.folders) << c.output;
        EXPECT_EQ(system.runs("resolvectl"), (Runs{{"flush-caches"}}));
    }
}

TEST(DnsFlushTest, AMissingResolverIsSaidSo) {
    FakeSystem system;
    platform::ProgramPaths::replace("resolvectl", system.dir() / "bin/none");
    DnsFlush::Answer answer = DnsFlush::flush();
    platform::ProgramPaths::restore("resolvectl");
    EXPECT_FALSE(answer.result);
    EXPECT_EQ(answer.folders,
              (Folders{{"resolvectl is not installed: there is no systemd-resolved cache to flush here.", {}}}));
}

TEST(DnsFlushTest, ProgramOthersMayChangeIsNotRun) {
    FakeSystem system;
    system.program("resolvectl", "", 0, 0775);
    DnsFlush::Answer answer = DnsFlush::flush();
    EXPECT_FALSE(answer.result);
    EXPECT_EQ(answer.folders, (Folders{{"Error", {}}}));
    EXPECT_TRUE(system.runs("resolvectl").empty());
}

class NtfsCopyTest : public ::testing::Test {
protected:
    FakeSystem system;
    std::string file = system.dir().write("report.doc", "data");

    NtfsCopy::Answer copy(const Folders& request, const Requester& requester = me) {
        return NtfsCopy(system.settings()).copy(request, requester);
    }
    Folders request() const { return {{"sdb1", {-2, -1}}, {"/media/usb", {-3, -1}}, {file, {0, 0}}}; }
};

TEST_F(NtfsCopyTest, CopiesOntoTheMountedVolumeAndJudgesTheOutcome) {
    system.mount("/dev/sdb1", system.settings().ntfsMountPoint, "fuseblk");
    struct Case {
        std::string output;
        int status;
        Folders folders;
    };
    const std::vector<Case> cases = {
        {"report.doc\n          4 100%    0.00kB/s    0:00:00\n", 0, {{"Finish", {}}}},
        {"sending incremental file list\n", 0, {{"False", {}}}},
        {"          4 100%\nrsync error: some files could not be transferred\n", 23, {{"False", {}}}},
        {"\xC3\x28 100%", 0, {{"Unkown", {}}}},
    };
    for (const Case& c : cases) {
        system.program("rsync", c.output, c.status);
        NtfsCopy::Answer answer = copy(request());
        EXPECT_EQ(answer.folders, c.folders) << c.output;
        EXPECT_EQ(answer.result, c.folders.begin()->first == "Finish") << c.output;
    }
    EXPECT_EQ(system.runs("rsync").back(),
              (std::vector<std::string>{"-v", "--progress", "--", file, system.settings().ntfsMountPoint}));
}

TEST_F(NtfsCopyTest, NothingIsCopiedWhenNoVolumeIsMountedOrTheFileIsNotAnAbsolutePath) {
    system.program("rsync", "100%", 0);
    EXPECT_EQ(copy(request()).folders, (Folders{{"False", {}}}));

    system.mount("/dev/sdb1", system.settings().ntfsMountPoint, "fuseblk");
    EXPECT_EQ(copy({{"host:etc/shadow", {0, 0}}}).folders, (Folders{{"False", {}}}));
    EXPECT_EQ(copy({{"sdb1", {-2, -1}}}).folders, (Folders{{"False", {}}}));
    EXPECT_TRUE(system.runs("rsync").empty());
}

// A user asks for a file it may not read: rsync runs with that user's rights, so nothing of the
// file reaches the volume, which everyone may read. The stand-in for rsync really copies.
TEST_F(NtfsCopyTest, AFileTheRequesterCannotReadIsNotCopied) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act for another user";
    ::chmod(system.dir().path().c_str(), 0755);
    system.mount("/dev/sdb1", system.settings().ntfsMountPoint, "fuseblk");
    ::chmod(system.settings().ntfsMountPoint.c_str(), 0777);
    system.program("rsync");  // registered, then replaced by one that copies its fourth argument
    const std::string rsync = system.dir().write("bin/rsync", "#!/bin/sh\ncp -- \"$4\" \"$5\"/ && echo ' 100%'\n");
    ::chmod(rsync.c_str(), 0755);
    const std::string secret = system.dir().write("root-only/shadow", "root:secret");
    ::chmod(secret.c_str(), 0600);
    ::chmod((system.dir() / "root-only").c_str(), 0755);
    ::chmod(file.c_str(), 0644);
    const Requester user{nobody, nobody};

    EXPECT_EQ(copy({{secret, {0, 0}}}, user).folders, (Folders{{"False", {}}}));
    EXPECT_FALSE(platform::FileManager::fileExists(system.settings().ntfsMountPoint + "/shadow"));
    // The same stand-in copies what that user may read: the check above sees a copy when one is made.
    EXPECT_EQ(copy({{file, {0, 0}}}, user).folders, (Folders{{"Finish", {}}}));
    EXPECT_EQ(platform::FileManager::contentsOfFile(system.settings().ntfsMountPoint + "/report.doc"), "data");
}

class NtfsWriteAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!system.blockDevice("sdb1")) GTEST_SKIP() << "cannot make device nodes here";
        system.program("mount");
        system.program("umount");
        device = system.settings().deviceFolder + "/sdb1";
    }

    FakeSystem system;
    std::string device;
};

TEST_F(NtfsWriteAccessTest, RefusesDevicesAndMountPathsThatDoNotMatch) {
    std::string other = system.dir().mkdir("media/Other");
    system.mount(system.settings().deviceFolder + "/sdc1", other, "ntfs3");
    system.dir().write("dev/plain");
    const std::vector<Folders> requests = {
        {{"plain", {-2, -1}}},                      // not a block device
        {{"../dev/sdb1", {-2, -1}}},                // not a name in the device folder
        {{"sdb1", {-2, -1}}, {other, {-3, -1}}},    // another device is mounted there
        {{"sdb1", {-2, -1}}, {"", {0, 0}}},         // empty file entry
        {{"/f", {0, 0}}},                           // no device at all
    };
    for (const Folders& request : requests) NtfsWriteAccess(system.settings()).addFileToNTFS(request, me);
    EXPECT_TRUE(system.runs("mount").empty());
    EXPECT_TRUE(system.runs("umount").empty());
}

// The request names the device and where it is mounted; the mount table decides whether that is
// an NTFS volume. A FUSE block mount counts only on a device that carries the NTFS signature.
// (The NTFS volumes that are let go are mounted for real below: a volume is acted on only through
// the very mount the table names.)
TEST_F(NtfsWriteAccessTest, LeavesEveryOtherFileSystemAlone) {
    testsupport::TempDir images;
    std::string otherImage = images.write("exfat.img", std::string(3, '\xEB') + "EXFAT   " + std::string(4096, '\0'));
    fakes::LoopDevice otherLoop(otherImage);
    if (otherLoop.node().empty()) GTEST_SKIP() << "no loop devices here";
    ASSERT_TRUE(system.blockDevice("sdd1", otherLoop.node()));
    const std::string dev = system.settings().deviceFolder;
    struct Case {
        const char* device;
        const char* type;
    };
    for (const Case& c : {Case{"sdb1", "ext4"}, Case{"sdb1", "vfat"}, Case{"sdd1", "fuseblk"}}) {
        FakeSystem world;
        world.program("mount");
        world.program("umount");
        ASSERT_TRUE(world.blockDevice(c.device, dev + "/" + c.device));
        std::string mountPath = world.dir().mkdir("media/Disk");
        world.mount(world.settings().deviceFolder + "/" + c.device, mountPath, c.type);
        NtfsWriteAccess(world.settings()).addFileToNTFS({{c.device, {-2, -1}}, {mountPath, {-3, -1}}}, me);
        NtfsWriteAccess(world.settings()).handleUSB({{mountPath, {}}}, me);
        EXPECT_TRUE(world.runs("umount").empty()) << c.device << " " << c.type;
        EXPECT_TRUE(world.runs("mount").empty()) << c.device << " " << c.type;
    }
}

// A volume of another file system on a block device, mounted where the request says: an ext4
// volume on a loop device here, /boot or a data disk on a real machine. Real mount table, real
// umount: the volume must stay mounted.
TEST(NtfsWriteAccessAttack, AnotherFileSystemOnABlockDeviceStaysMounted) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount";
    testsupport::TempDir dir;
    const std::string image = dir.write("disk.img");
    ::truncate(image.c_str(), 16 << 20);
    if (!platform::Process::runProgram("mkfs.ext4", {"-q", "-F", image}).succeeded()) GTEST_SKIP() << "no mkfs.ext4";
    fakes::LoopDevice loop(image);
    if (loop.node().empty()) GTEST_SKIP() << "no loop devices here";
    const std::string data = dir.mkdir("data");
    ASSERT_TRUE(platform::Process::runProgram("mount", {"--", loop.node(), data}).succeeded());
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{data}, unmountOurs{dir / "NTFS"};
    dir.write("data/kept", "on the volume");

    NtfsSettings settings = NtfsSettings::standard();
    settings.ntfsMountPoint = dir / "NTFS";
    NtfsWriteAccess(settings).addFileToNTFS({{loop.name(), {-2, -1}}, {data, {-3, -1}}}, Requester{nobody, nobody});

    EXPECT_EQ(platform::FileManager::contentsOfFile(data + "/kept"), "on the volume");
}

}  // namespace
}  // namespace sweepora
