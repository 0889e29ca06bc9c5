#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
#include "tests/Support/NtfsImage.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"
#include "tests/Support/UdevEntry.h"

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
        if (!image_.lacking().empty()) GTEST_SKIP() << image_.lacking();
        ASSERT_EQ(image_.failure(), "");
        fs::create_directories(readOnly_);
        fs::create_directories(dir_ / "world/mnt");
        const auto mount = Process::run("/usr/bin/ntfs-3g", {"-o", "ro", image_.node(), readOnly_});
        ASSERT_TRUE(mount.succeeded()) << "the volume is not mounted: " << mount.standardError;
    }
    void TearDown() override {
        for (const auto& point : {platform::Locations::ntfsMountPoint(), readOnly_}) {
            const auto unmounted = Process::run("/usr/bin/umount", {"--", point});
            if (platform::Volumes::isMounted("/proc/self/mountinfo", point, image_.node()))
                ADD_FAILURE() << point << " stays mounted: " << unmounted.standardError;
        }
    }

    testsupport::TempDir dir_;
    testsupport::RedirectedPlaces places_{dir_ / "world"};
    testsupport::NtfsImage image_{dir_.path(), "Stick"};
    std::string readOnly_ = dir_ / "ro";
};

// The mount points of the NTFS volumes an ordinary user finds (nobody, in no group: not the disk
// group, which may read a block device node), as the person's discovery runs.
std::vector<std::string> foundByAPerson() {
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) return {"no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0 ||
            ::setresuid(nobody, nobody, nobody) != 0)
            ::_exit(1);
        std::string found;
        for (const auto& disk : sweepora::USBServices::getNTFSInfo()) found += disk->url + "\n";
        const bool told = ::write(channel[1], found.data(), found.size()) == static_cast<ssize_t>(found.size());
        ::_exit(told ? 0 : 2);
    }
    ::close(channel[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"the person's discovery did not run"};
    std::vector<std::string> found;
    for (std::size_t from = 0, end; (end = said.find('\n', from)) != std::string::npos; from = end + 1)
        found.push_back(said.substr(from, end - from));
    return found;
}

// A person cannot read the device node (the system's, root's and the disk group's at most), so
// the volume is told by what udev's probe found, and where udev knows nothing, by NTFS-3G serving
// the device; udev's word that the device holds another file system keeps it out.
TEST_F(NtfsVolume, APersonFindsItThoughItsDeviceNodeIsRootsAlone) {
    struct stat node {};
    ASSERT_EQ(::stat(image_.node().c_str(), &node), 0);
    ASSERT_EQ(node.st_mode & S_IROTH, 0u) << "every user may read the device node";
    const struct Case {
        const char* udevSays;  // the device's udev database entry, where the probe's is replaced
        bool found;
    } cases[] = {{nullptr, true}, {"", true}, {"ID_FS_TYPE=exfat\nID_FS_USAGE=filesystem", false}};
    for (const Case& c : cases) {
        std::optional<testsupport::UdevEntry> entry;
        if (c.udevSays) entry.emplace(image_.node(), c.udevSays);
        ASSERT_EQ(entry ? entry->refused() : "", "");
        const auto found = foundByAPerson();
        EXPECT_EQ(std::find(found.begin(), found.end(), readOnly_) != found.end(), c.found)
            << "udev says " << (c.udevSays ? c.udevSays : "what its probe found")
            << "; found: " << testing::PrintToString(found);
    }
}

// A volume is named by its label as udev's probe read it, blanks and all (udev writes them
// escaped), and by its mount folder when it has none.
TEST_F(NtfsVolume, IsNamedByItsLabelElseByItsMountFolder) {
    const auto nameNow = [&] {
        for (const auto& volume : platform::Volumes::mounted())
            if (volume.mountPoint == readOnly_) return sweepora::USBServices::nameOf(volume);
        return std::string("not mounted");
    };
    EXPECT_EQ(nameNow(), "Stick");
    const struct Case {
        const char* udevSays;
        const char* name;
    } cases[] = {{"ID_FS_TYPE=ntfs\nID_FS_LABEL=My_Stick\nID_FS_LABEL_ENC=My\\x20Stick", "My Stick"},
                 {"ID_FS_TYPE=ntfs\nID_FS_LABEL=Plain", "Plain"},
                 {"ID_FS_TYPE=ntfs", "ro"}};
    for (const Case& c : cases) {
        const testsupport::UdevEntry entry(image_.node(), c.udevSays);
        ASSERT_EQ(entry.refused(), "");
        EXPECT_EQ(nameNow(), c.name) << c.udevSays;
    }
}

TEST_F(NtfsVolume, IsFoundMadeWritableCopiedToDeletedFromAndEjected) {
    const auto disks = sweepora::USBServices::getNTFSInfo();
    const auto found = std::find_if(disks.begin(), disks.end(), [&](const auto& d) { return d->url == readOnly_; });
    ASSERT_NE(found, disks.end());
    const auto disk = *found;
    EXPECT_EQ("/dev/" + disk->diskId, image_.node());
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
    world.unmount = [](const std::string& device, std::string& why) {
        const auto answer = sweepora::NtfsWriteAccess(sweepora::NtfsSettings::standard())
                                .unmountNTFS({{device.substr(5), {-2, -1}}}, sweepora::Requester{0, 0});
        if (!answer.folders.empty()) why = answer.folders.begin()->first;
        return answer.result;
    };
    auto writer = NtfsWriter::make(world);
    const auto file = dir_.write("outside/report.txt", "copied onto NTFS");
    std::optional<NtfsWriter::Outcome> outcome;
    ASSERT_EQ(writer->write(disk, row, file, [&](NtfsWriter::Outcome o) { outcome = o; }), NtfsWriter::Refusal::none);
    platform::DispatchQueue::pumpMainUntil([&] { return outcome.has_value(); }, std::chrono::seconds(60));
    ASSERT_EQ(outcome, NtfsWriter::Outcome::copied);
    EXPECT_EQ(writer->writableDevice(), image_.node());
    // Named by its label, not by the NTFS mount point's folder.
    const auto again = sweepora::USBServices::getNTFSInfo();
    const auto writable = std::find_if(again.begin(), again.end(),
                                       [](const auto& d) { return d->url == platform::Locations::ntfsMountPoint(); });
    ASSERT_NE(writable, again.end());
    EXPECT_EQ((*writable)->name, "Stick");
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
    ASSERT_TRUE(writer->unmount([&](bool went, const std::string&) { down = went; }));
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
