#include "HelperTool/Operations/NtfsWriteAccess.h"

#include "HelperTool/Operations/HeldMount.h"
#include "HelperTool/Operations/MountRecords.h"

#include "FakeSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Process.h"
#include "tests/Support/ChildProgram.h"
#include "tests/Support/NtfsImage.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
constexpr std::uint32_t requesterUid = 4242, otherUid = 4343;

// Real NTFS volumes on loop devices of our own, mounted read-only through NTFS-3G, and the helper's
// NTFS operations on them with the real mount table.
class NtfsMount : public ::testing::Test {
protected:
    void SetUp() override {
        loop.emplace(dir / "image", "Stick");
        if (!loop->lacking().empty()) GTEST_SKIP() << loop->lacking();
        ASSERT_EQ(loop->failure(), "");
        fs::permissions(dir.path(), fs::perms(0755));
        settings.ntfsMountPoint = dir.mkdir("NTFS");
        settings.stagingFolder = dir.mkdir("staging");
        settings.recordFolder = dir / "records";
    }
    void TearDown() override {
        for (auto at = mounted.rbegin(); at != mounted.rend(); ++at) ::umount2(at->c_str(), MNT_DETACH);
        while (::umount2(settings.ntfsMountPoint.c_str(), MNT_DETACH) == 0) {
        }
        loop.reset();
        second.reset();
    }

    // Mounts the volume (the first unless told) read-only at `folder` (made when missing).
    void mountReadOnly(const std::string& folder, const std::string& node = {}) {
        fs::create_directories(folder);
        const auto mount =
            platform::Process::runProgram("ntfs-3g", {"-o", "ro", node.empty() ? loop->node() : node, folder});
        ASSERT_TRUE(mount.succeeded()) << "the volume is not mounted at " << folder << ": " << mount.standardError;
        mounted.push_back(folder);
    }
    // The requests that take the volume's mount at `at` away, for the requester: the volume window's
    // write access and the disk browser's enable.
    std::vector<std::pair<const char*, std::function<NtfsWriteAccess::Answer()>>> unmountingRequests(
        const std::string& at) const {
        const Requester requester{requesterUid, requesterUid};
        return {{"write access", [=, this] { return NtfsWriteAccess(settings).handleUSB({{at, {}}}, requester); }},
                {"copy", [=, this] {
                     return NtfsWriteAccess(settings).addFileToNTFS({{loop->name(), {-2, -1}}, {at, {-3, -1}}},
                                                                    requester);
                 }}};
    }
    // A folder of root's with a volume of its own (a tmpfs) holding a script: what an attack aims at.
    std::string rootsFolder() {
        const std::string victim = dir.mkdir("root/vol");
        EXPECT_EQ(::mount("victim", victim.c_str(), "tmpfs", 0, nullptr), 0);
        mounted.push_back(victim);
        dir.write("root/vol/script", "runs as root");
        return victim;
    }
    // What is mounted at `path` now, as the kernel's table tells.
    std::optional<platform::Volume> mountAt(const std::string& path) const { return settings.mountAt(path); }
    // How many mounts lie at `path`, one over the other.
    std::size_t mountsAt(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& volume : platform::Volumes::mounted(settings.mountInfoPath, settings.sysRoot))
            count += volume.mountPoint == path;
        return count;
    }
    // A second stick, read-only at its own place; its mount point.
    std::string secondStick() {
        second.emplace(dir / "image2", "Other");
        EXPECT_EQ(second->failure(), "");
        const std::string at = dir.mkdir("media/u") + "/OTHER";
        mountReadOnly(at, second->node());
        return at;
    }
    // The enable of the disk browser: `node`'s volume, mounted at `at`, to the NTFS mount point.
    NtfsWriteAccess::Answer enable(const std::string& node, const std::string& at,
                                   std::uint32_t uid = requesterUid) const {
        return NtfsWriteAccess(settings).addFileToNTFS(
            {{node.substr(node.rfind('/') + 1), {-2, -1}}, {at, {-3, -1}}, {"/f", {0, -1}}}, Requester{uid, uid});
    }

    testsupport::TempDir dir;
    std::optional<testsupport::NtfsImage> loop, second;
    NtfsSettings settings = NtfsSettings::standard();
    std::vector<std::string> mounted;
};

// What a writable NTFS-3G mount of the requester's looks like: its files the requester's, no
// set-uid program or device node honoured.
void expectTheRequestersWritableVolume(const std::string& at, const std::optional<platform::Volume>& volume) {
    ASSERT_TRUE(volume) << at;
    EXPECT_EQ(volume->fileSystemType, "fuseblk");
    EXPECT_TRUE(volume->writable);
    struct stat top {};
    ASSERT_EQ(::stat(at.c_str(), &top), 0);
    EXPECT_EQ(top.st_uid, requesterUid);
    EXPECT_FALSE(platform::FileManager::writeAtomically(at + "/new.txt", "written")) << "still read-only";
    struct statvfs flags {};
    ASSERT_EQ(::statvfs(at.c_str(), &flags), 0);
    EXPECT_TRUE(flags.f_flag & ST_NOSUID);
    EXPECT_TRUE(flags.f_flag & ST_NODEV);
}

TEST_F(NtfsMount, AReadOnlyVolumeIsMountedAgainWhereItWasTheRequesters) {
    const std::string stick = dir.mkdir("media/u") + "/STICK";
    mountReadOnly(stick);
    NtfsWriteAccess(settings).handleUSB({{stick, {}}}, Requester{requesterUid, requesterUid});
    expectTheRequestersWritableVolume(stick, mountAt(stick));
    EXPECT_TRUE(fs::is_empty(settings.stagingFolder));
}

TEST_F(NtfsMount, TheDeviceIsUnmountedAndMountedAtTheNtfsMountPoint) {
    const std::string disk = dir / "media/My Disk";
    mountReadOnly(disk);
    NtfsWriteAccess(settings).addFileToNTFS(
        {{loop->name(), {-2, -1}}, {disk, {-3, -1}}, {"/f", {1, 1}}}, Requester{requesterUid, requesterUid});
    EXPECT_FALSE(mountAt(disk));
    expectTheRequestersWritableVolume(settings.ntfsMountPoint, mountAt(settings.ntfsMountPoint));
}

// With one stick writable at the NTFS mount point, a second one's enable would mount it over the
// first, hiding its files. It is refused before anything is let go, with its reason; both stay as
// they were. Two enables at once, of both sticks, never put one over the other either.
TEST_F(NtfsMount, AttackASecondStickIsNeverMountedOverTheWritableOne) {
    const std::string first = dir.mkdir("media/u") + "/STICK";
    mountReadOnly(first);
    ASSERT_TRUE(enable(loop->node(), first).result);
    ASSERT_FALSE(platform::FileManager::writeAtomically(settings.ntfsMountPoint + "/first.txt", "the first's"));
    const std::string other = secondStick();

    const NtfsWriteAccess::Answer answer = enable(second->node(), other);
    EXPECT_FALSE(answer.result);
    EXPECT_THAT(answer.folders,
                ElementsAre(Pair(settings.ntfsMountPoint + ": " + ntfsMountPointTakenText, IsEmpty())));
    EXPECT_EQ(mountsAt(settings.ntfsMountPoint), 1u);
    ASSERT_TRUE(mountAt(settings.ntfsMountPoint));
    EXPECT_EQ(mountAt(settings.ntfsMountPoint)->device, loop->node());
    EXPECT_EQ(platform::FileManager::contentsOfFile(settings.ntfsMountPoint + "/first.txt"), "the first's");
    const auto stays = mountAt(other);
    ASSERT_TRUE(stays) << "the second stick was taken from its place";
    EXPECT_EQ(stays->device, second->node());
    EXPECT_FALSE(stays->writable);

    for (int round = 0; round < 3; ++round) {
        while (::umount2(settings.ntfsMountPoint.c_str(), 0) == 0) {
        }
        for (const auto& [at, node] : {std::pair{first, loop->node()}, std::pair{other, second->node()}}) {
            if (mountAt(at)) continue;
            for (int tries = 0; tries < 100 && !mountAt(at); ++tries) {
                if (platform::Process::runProgram("ntfs-3g", {"-o", "ro", node, at}).succeeded()) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            ASSERT_TRUE(mountAt(at)) << at;
        }
        std::array<bool, 2> done{};
        std::thread one([&] { done[0] = enable(loop->node(), first).result; });
        std::thread two([&] { done[1] = enable(second->node(), other).result; });
        one.join();
        two.join();
        EXPECT_EQ(mountsAt(settings.ntfsMountPoint), 1u) << round;
        EXPECT_NE(done[0], done[1]) << round << ": exactly one is made writable";
        EXPECT_TRUE(mountAt(done[0] ? other : first)) << round << ": the refused one left its place";
    }
}

// The writable mount is let go only for the one it was made for, only when it is the NTFS volume
// the request names, and is then gone from the NTFS mount point with its device free again.
TEST_F(NtfsMount, AttackTheWritableMountIsUnmountedOnlyForTheOneItServes) {
    const std::string stick = dir.mkdir("media/u") + "/STICK";
    mountReadOnly(stick);
    ASSERT_TRUE(enable(loop->node(), stick).result);
    const Folders named{{loop->name(), {-2, -1}}};
    const auto refused = [&](const Folders& request, std::uint32_t uid, const std::string& why) {
        const NtfsWriteAccess::Answer answer = NtfsWriteAccess(settings).unmountNTFS(request, Requester{uid, uid});
        EXPECT_FALSE(answer.result) << why;
        ASSERT_EQ(answer.folders.size(), 1u) << why;
        EXPECT_THAT(answer.folders.begin()->first, testing::HasSubstr(why));
        EXPECT_TRUE(mountAt(settings.ntfsMountPoint)) << "let go for " << why;
    };
    refused(named, otherUid, "made writable for another user");
    refused({{"loop999", {-2, -1}}}, requesterUid, "is not loop999");
    refused({}, requesterUid, "is not named");

    const NtfsWriteAccess::Answer answer =
        NtfsWriteAccess(settings).unmountNTFS(named, Requester{requesterUid, requesterUid});
    EXPECT_TRUE(answer.result);
    EXPECT_THAT(answer.folders, IsEmpty());
    EXPECT_FALSE(mountAt(settings.ntfsMountPoint));
    EXPECT_TRUE(platform::Process::runProgram("ntfs-3g", {"-o", "ro", loop->node(), stick}).succeeded())
        << "the device is still held";
    mounted.push_back(stick);

    // Anything else there, such as a volume of root's, is never let go.
    ASSERT_EQ(::mount("other", settings.ntfsMountPoint.c_str(), "tmpfs", 0, "uid=4242"), 0);
    refused(named, requesterUid, "no NTFS volume is mounted there");
}

// A program holding a file on the stick: a reader, or a writer that appends each line it is told.
std::unique_ptr<testsupport::ChildProgram> holding(bool writes, const std::string& file) {
    const std::string script = writes ? "exec 3>>\"$0\"; echo held; while read l; do echo \"$l\" >&3; echo done; done"
                                      : "exec 3<\"$0\"; echo held; exec cat";
    return std::make_unique<testsupport::ChildProgram>(std::vector<std::string>{"/bin/sh", "-c", script, file});
}

// Letting go of a stick a program still holds would leave it writing onto a volume out of sight
// until it closes its files, and the person told it is gone pulls the stick out mid-write. Held by a
// reader or a writer, the writable mount (at the NTFS mount point, or where the desktop had it)
// stays, as it was, with the reason; once they let go, it goes.
TEST_F(NtfsMount, AStickAProgramHoldsStaysMountedWithItsReasonUntilItIsLetGo) {
    const std::string stick = dir.mkdir("media/u") + "/STICK";
    for (const bool inPlace : {false, true}) {
        for (const bool writes : {false, true}) {
            const std::string what = std::string(inPlace ? "in place, " : "at the NTFS point, ") +
                                     (writes ? "a writer" : "a reader");
            if (!mountAt(stick)) mountReadOnly(stick);
            const Requester requester{requesterUid, requesterUid};
            ASSERT_TRUE(inPlace ? NtfsWriteAccess(settings).handleUSB({{stick, {}}}, requester).result
                                : enable(loop->node(), stick).result)
                << what;
            const std::string at = inPlace ? stick : settings.ntfsMountPoint, file = at + "/report.txt";
            ASSERT_FALSE(platform::FileManager::writeAtomically(file, "first\n")) << what;
            const auto writable = mountAt(at);
            ASSERT_TRUE(writable) << what;
            const Folders named{{loop->name(), {-2, -1}}, {at, {-3, -1}}};

            auto holder = holding(writes, file);
            ASSERT_EQ(holder->line(), "held") << what;
            const NtfsWriteAccess::Answer refused = NtfsWriteAccess(settings).unmountNTFS(named, requester);
            EXPECT_FALSE(refused.result) << what;
            EXPECT_THAT(refused.folders, ElementsAre(Pair(testing::AllOf(testing::StartsWith(at + ": "),
                                                                         testing::HasSubstr("close what is open on it")),
                                                          IsEmpty())))
                << what;
            const auto stays = mountAt(at);
            ASSERT_TRUE(stays) << what << ": let go while held";
            EXPECT_EQ(stays->mountId, writable->mountId) << what;
            if (writes) {
                holder->say("later\n");
                EXPECT_EQ(holder->line(), "done") << what;
                EXPECT_EQ(platform::FileManager::contentsOfFile(file), "first\nlater\n") << what;
            }

            holder.reset();
            const NtfsWriteAccess::Answer answer = NtfsWriteAccess(settings).unmountNTFS(named, requester);
            EXPECT_TRUE(answer.result) << what;
            EXPECT_THAT(answer.folders, IsEmpty()) << what;
            EXPECT_FALSE(mountAt(at)) << what;
        }
    }
}

// A read-only stick a program works in is not taken away to be mounted writable: it stays the mount it
// was, and the answer says why.
TEST_F(NtfsMount, AHeldReadOnlyStickStaysAsItWasWithItsReason) {
    const std::string stick = dir.mkdir("media/u") + "/STICK";
    mountReadOnly(stick);
    const auto before = mountAt(stick);
    ASSERT_TRUE(before);
    testsupport::ChildProgram inside({"/bin/sh", "-c", "cd \"$0\" && echo held && exec cat", stick});
    ASSERT_EQ(inside.line(), "held");
    for (const auto& [what, request] : unmountingRequests(stick)) {
        const NtfsWriteAccess::Answer answer = request();
        EXPECT_FALSE(answer.result) << what;
        EXPECT_THAT(answer.folders, ElementsAre(Pair(testing::HasSubstr("close what is open on it"), IsEmpty()))) << what;
        const auto stays = mountAt(stick);
        ASSERT_TRUE(stays) << what;
        EXPECT_EQ(stays->mountId, before->mountId) << what;
        EXPECT_FALSE(mountAt(settings.ntfsMountPoint)) << what;
    }
}

// The unmount lets its own hold go first and then goes by name. The requester, in a namespace where
// neither is a mount point, renames the held stick's folder away and a folder with a volume of
// root's on it into its name: that other volume is never unmounted.
TEST_F(NtfsMount, AttackAnotherVolumeRenamedIntoTheHeldPlaceIsNeverUnmounted) {
    const std::string folder = dir.mkdir("home/u"), stick = folder + "/STICK", other = dir.mkdir("home/u/other");
    ASSERT_EQ(::chown(folder.c_str(), requesterUid, requesterUid), 0);
    mountReadOnly(stick);
    ASSERT_EQ(::mount("victim", other.c_str(), "tmpfs", 0, nullptr), 0);
    dir.write("home/u/other/script", "runs as root");
    std::string why;
    std::optional<HeldMount> held = HeldMount::hold(*mountAt(stick), Requester{requesterUid, requesterUid}, why);
    ASSERT_TRUE(held) << why;
    mounted.insert(mounted.end(), {folder + "/aside", stick});
    testsupport::ChildProgram swapper(
        {"/usr/bin/unshare", "-m", "/bin/sh", "-c",
         "cd \"$0\" && umount STICK && umount other && mv STICK aside && mv other STICK && echo swapped && exec cat",
         folder});
    ASSERT_EQ(swapper.line(), "swapped");
    ASSERT_TRUE(mountAt(stick));
    ASSERT_EQ(mountAt(stick)->fileSystemType, "tmpfs");

    EXPECT_FALSE(held->unmount(why));
    const auto still = mountAt(stick);
    ASSERT_TRUE(still) << "root's volume was unmounted";
    EXPECT_EQ(still->fileSystemType, "tmpfs");
    EXPECT_EQ(platform::FileManager::contentsOfFile(stick + "/script"), "runs as root");
}

// The volume window's Write mounts a stick writable where the desktop had it, as root: the person
// may not unmount that, so the helper lets it go for the one it was made for. A mount the helper did
// not make is not its to take down, even one whose files are the requester's (as the desktop's
// mount of a stick of theirs), nor one the helper made that went behind its back, its place taken
// by such a mount of the same stick.
TEST_F(NtfsMount, AttackEveryMountTheHelperMadeIsLetGoForItsOwnerAndNoOtherMount) {
    const std::string stick = dir.mkdir("media/u") + "/STICK";
    mountReadOnly(stick);
    ASSERT_TRUE(NtfsWriteAccess(settings).handleUSB({{stick, {}}}, Requester{requesterUid, requesterUid}).result);
    const Folders named{{loop->name(), {-2, -1}}, {stick, {-3, -1}}};
    const auto unmount = [&](std::uint32_t uid) {
        return NtfsWriteAccess(settings).unmountNTFS(named, Requester{uid, uid});
    };
    const auto refused = [&](std::uint32_t uid, const std::string& why) {
        const NtfsWriteAccess::Answer answer = unmount(uid);
        EXPECT_FALSE(answer.result) << why;
        ASSERT_EQ(answer.folders.size(), 1u) << why;
        EXPECT_THAT(answer.folders.begin()->first, testing::StartsWith(stick + ": "));
        EXPECT_THAT(answer.folders.begin()->first, testing::HasSubstr(why));
        EXPECT_TRUE(mountAt(stick)) << "let go for " << why;
    };
    // Mounts `options` of the stick at its place once NTFS-3G let the last mount's device go.
    const auto mountWhenFree = [&](const std::string& options) {
        for (int tries = 0; tries < 100 && !mountAt(stick); ++tries)
            if (!platform::Process::runProgram("ntfs-3g", {"-o", options, loop->node(), stick}).succeeded())
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(mountAt(stick)) << options;
    };
    refused(otherUid, "made writable for another user");

    const NtfsWriteAccess::Answer answer = unmount(requesterUid);
    EXPECT_TRUE(answer.result);
    EXPECT_THAT(answer.folders, IsEmpty());
    EXPECT_FALSE(mountAt(stick));
    EXPECT_TRUE(platform::Process::runProgram("ntfs-3g", {"-o", "ro", loop->node(), stick}).succeeded())
        << "the device is still held";

    const std::string desktops = "rw,uid=" + std::to_string(requesterUid) + ",gid=" + std::to_string(requesterUid);
    ASSERT_EQ(::umount2(stick.c_str(), 0), 0);
    mountWhenFree(desktops);
    refused(requesterUid, "was not mounted by the helper for you");

    ASSERT_EQ(::umount2(stick.c_str(), 0), 0);
    mountWhenFree("ro");
    ASSERT_TRUE(NtfsWriteAccess(settings).handleUSB({{stick, {}}}, Requester{requesterUid, requesterUid}).result);
    // The desktop makes its folder again for each mount; without an identifier no later mount gets
    // (before Linux 6.8), its mount may take the very numbers of the one gone.
    ASSERT_EQ(::umount2(stick.c_str(), 0), 0);
    ASSERT_EQ(::rmdir(stick.c_str()), 0);
    ASSERT_EQ(::mkdir(stick.c_str(), 0755), 0);
    mountWhenFree(desktops);
    refused(requesterUid, "was not mounted by the helper for you");
}

// A volume mounted twice (bound into the requester's home as well): NTFS-3G cannot open its device
// again while the other mount holds it, so taking one mount away would leave its place empty and
// the request answered as done. It is refused, with its reason, and both mounts stay.
TEST_F(NtfsMount, AttackAVolumeMountedTwiceIsRefusedWithItsReasonAndStaysMounted) {
    const std::string stick = dir.mkdir("media/u") + "/STICK";
    mountReadOnly(stick);
    const std::string bound = dir.mkdir("home/u/stick");
    ASSERT_EQ(::mount(stick.c_str(), bound.c_str(), nullptr, MS_BIND, nullptr), 0);
    mounted.push_back(bound);
    for (const auto& [what, request] : unmountingRequests(bound)) {
        const NtfsWriteAccess::Answer answer = request();
        EXPECT_FALSE(answer.result) << what;
        ASSERT_EQ(answer.folders.size(), 1u) << what;
        EXPECT_THAT(answer.folders.begin()->first, testing::HasSubstr(bound + ": the volume is mounted 2 times")) << what;
        for (const std::string& at : {stick, bound}) EXPECT_TRUE(mountAt(at)) << what << " took " << at << " away";
    }
    EXPECT_FALSE(mountAt(settings.ntfsMountPoint));
}

// A copy of the volume's mount in another mount namespace (a user's `unshare -Urm`, a desktop
// session's own) keeps NTFS-3G holding the device, and no mount table of ours lists it: once this
// mount is gone, the volume cannot be mounted read-write. It is mounted back read-only where it was,
// as it was, and the answer says why in the tables' words.
TEST_F(NtfsMount, AVolumeAlsoMountedInAnotherNamespaceIsMountedBackWhereItWas) {
    const std::string stick = dir.mkdir("media/u") + "/STICK";
    const std::string filling = dir.mkdir("filling");
    ASSERT_TRUE(platform::Process::runProgram("ntfs-3g", {loop->node(), filling}).succeeded());
    mounted.push_back(filling);
    EXPECT_FALSE(platform::FileManager::writeAtomically(filling + "/photo.jpg", "a photo"));
    ASSERT_EQ(::umount2(filling.c_str(), 0), 0);
    mountReadOnly(stick);
    testsupport::ChildProgram holder({"/usr/bin/setpriv", "--reuid=" + std::to_string(otherUid),
                                      "--regid=" + std::to_string(otherUid), "--clear-groups", "/usr/bin/unshare",
                                      "-Urm", "sh", "-c", "echo held; exec cat"});
    ASSERT_EQ(holder.line(), "held");

    for (const auto& [what, request] : unmountingRequests(stick)) {
        const NtfsWriteAccess::Answer answer = request();
        EXPECT_FALSE(answer.result) << what;
        EXPECT_THAT(answer.folders, ElementsAre(Pair(stick + ": " + ntfsVolumeInUseElsewhereText, IsEmpty())))
            << what;
        const auto back = mountAt(stick);
        ASSERT_TRUE(back) << what << ": the volume is gone";
        EXPECT_EQ(back->fileSystemType, "fuseblk") << what;
        EXPECT_FALSE(back->writable) << what;
        EXPECT_EQ(platform::FileManager::contentsOfFile(stick + "/photo.jpg"), "a photo") << what;
        struct statvfs flags {};
        ASSERT_EQ(::statvfs(stick.c_str(), &flags), 0);
        EXPECT_TRUE(flags.f_flag & ST_NOSUID && flags.f_flag & ST_NODEV) << what;
        EXPECT_FALSE(mountAt(settings.ntfsMountPoint)) << what;
    }
    EXPECT_TRUE(fs::is_empty(settings.stagingFolder));
}

// The requester, holding the volume in a namespace of their own, swaps the folder it covered for a
// link to a root folder between the unmount and the mount back, again and again: root mounts the
// volume back onto the very folder it covered, or not at all, and never over the root folder.
TEST_F(NtfsMount, AttackTheFolderSwappedBeforeTheMountBackIsNeverMountedOver) {
    const std::string victim = rootsFolder();
    const std::string home = dir.mkdir("home"), place = dir.mkdir("home/mnt"), volume = place + "/vol";
    const std::string aside = place + "/real";
    fs::create_directories(volume);
    for (const std::string& folder : {home, place, volume})
        ASSERT_EQ(::chown(folder.c_str(), requesterUid, requesterUid), 0);
    mountReadOnly(volume);
    testsupport::ChildProgram holder({"/usr/bin/unshare", "-m", "sh", "-c", "echo held; exec cat"});
    ASSERT_EQ(holder.line(), "held");
    mounted.push_back(aside);
    // The folder under its own name again, nothing mounted on it.
    const auto putBack = [&] {
        ::umount2(aside.c_str(), MNT_DETACH);
        if (fs::is_symlink(volume)) ::unlink(volume.c_str());
        ::rename(aside.c_str(), volume.c_str());
    };
    int mountedBack = 0;
    for (int round = 0; round < 20; ++round) {
        if (!mountAt(volume)) mountReadOnly(volume);
        std::atomic<bool> stop = false;
        std::thread swapper([&] {
            while (!stop) {
                if (::rename(volume.c_str(), aside.c_str()) != 0) continue;
                ::symlink(victim.c_str(), volume.c_str());
                ::unlink(volume.c_str());
                ::rename(aside.c_str(), volume.c_str());
            }
        });
        const NtfsWriteAccess::Answer answer =
            NtfsWriteAccess(settings).handleUSB({{volume, {}}}, Requester{requesterUid, requesterUid});
        stop = true;
        swapper.join();
        EXPECT_FALSE(answer.result);
        const auto still = mountAt(victim);
        ASSERT_TRUE(still) << round;
        EXPECT_EQ(still->fileSystemType, "tmpfs") << round;
        EXPECT_EQ(platform::FileManager::contentsOfFile(victim + "/script"), "runs as root") << round;
        // Back, if at all, on the folder it covered, under whichever name the swap left it.
        for (const auto& shown : platform::Volumes::mounted(settings.mountInfoPath, settings.sysRoot)) {
            if (shown.device != loop->node()) continue;
            EXPECT_TRUE(shown.mountPoint == volume || shown.mountPoint == aside) << shown.mountPoint;
            ++mountedBack;
        }
        putBack();
    }
    std::cout << mountedBack << " of 20 mounted back onto the folder they covered\n";
}

// The kernel's driver writes after a remount: a read-only tmpfs stands in for its volume, named
// ntfs3 by the table, which gives the mount's real identifier.
TEST_F(NtfsMount, AKernelDriverVolumeIsRemountedWritableInPlace) {
    fakes::FakeSystem system;
    const std::string data = system.dir().mkdir("media/Data");
    ASSERT_TRUE(system.mountStandIn(loop->node(), data, "ntfs3"));
    NtfsSettings table = system.settings();
    table.deviceFolder = "/dev";
    NtfsWriteAccess(table).handleUSB({{data, {}}}, Requester{requesterUid, requesterUid});
    EXPECT_FALSE(platform::FileManager::writeAtomically(data + "/new.txt", "written")) << "still read-only";
}

// The mount table is read, then the path is used: a user who controls a folder on the way can swap
// it meanwhile. The table here is the one read before the swap, so each use meets the swapped path.
// Root must act on the mount it checked, or on nothing: never unmount another volume (a root
// folder's tmpfs here, /etc/profile.d on a real machine) nor mount over it.
TEST_F(NtfsMount, AttackAPathSwappedAfterTheCheckLeavesEveryOtherMountAlone) {
    const std::string victim = rootsFolder();

    const std::string home = dir.mkdir("home"), volume = home + "/mnt/vol";
    mountReadOnly(volume);
    ASSERT_EQ(::chown(home.c_str(), requesterUid, requesterUid), 0);
    ASSERT_EQ(::chown((home + "/mnt").c_str(), requesterUid, requesterUid), 0);
    NtfsSettings checked = settings;
    checked.mountInfoPath = dir.write("mountinfo", *platform::FileManager::contentsOfFile("/proc/self/mountinfo"));
    fs::rename(home + "/mnt", home + "/away");
    mounted.push_back(home + "/away/vol");
    fs::create_directory_symlink(dir / "root", home + "/mnt");

    NtfsWriteAccess(checked).handleUSB({{volume, {}}}, Requester{requesterUid, requesterUid});
    NtfsWriteAccess(checked).addFileToNTFS({{loop->name(), {-2, -1}}, {volume, {-3, -1}}},
                                           Requester{requesterUid, requesterUid});

    const auto still = mountAt(victim);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->fileSystemType, "tmpfs");
    EXPECT_EQ(platform::FileManager::contentsOfFile(victim + "/script"), "runs as root");
    EXPECT_FALSE(mountAt(settings.ntfsMountPoint));
}

// Root mounts only where nobody but root and the requester can change the folders on the way:
// below another user's folder, that user could swap the place between the check and the mount.
TEST_F(NtfsMount, AttackAVolumeBelowAnotherUsersFolderIsLeftAsItIs) {
    const std::string others = dir.mkdir("others"), volume = others + "/vol";
    mountReadOnly(volume);
    ASSERT_EQ(::chown(others.c_str(), otherUid, otherUid), 0);
    NtfsWriteAccess(settings).handleUSB({{volume, {}}}, Requester{requesterUid, requesterUid});
    const auto after = mountAt(volume);
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->writable);
}

}  // namespace
}  // namespace sweepora
