#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// What a command printed, and whether it succeeded.
std::pair<bool, std::string> run(const std::string& command) {
    std::string said;
    FILE* out = ::popen((command + " 2>&1").c_str(), "r");
    if (!out) return {false, "cannot run " + command};
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) said += buffer;
    return {::pclose(out) == 0, said};
}

// A small NTFS volume on a loop device of our own holding one photo, mounted read-only through
// NTFS-3G where every user may read it, as a disk plugged in would be.
class Stick {
public:
    Stick() : refused_(make()) {}
    ~Stick() {
        if (!mountPoint_.empty()) run("/usr/bin/umount -- " + mountPoint_);
        if (device_.empty()) return;
        ::chmod(device_.c_str(), deviceMode_);   // the node outlives our use of it
        run("/usr/sbin/losetup -d " + device_);  // ours only
    }
    // Why there is no stick; empty when there is one.
    const std::string& refused() const { return refused_; }
    const std::string& mountPoint() const { return mountPoint_; }

private:
    std::string make() {
        if (::geteuid() != 0) return "needs root";
        const std::string image = dir_ / "stick.img";
        fs::resize_file(dir_.write("stick.img"), 16 << 20);
        if (const auto [made, said] = run("/usr/sbin/mkntfs -F -Q -q -L RoadStick " + image); !made)
            return "mkntfs failed: " + said;
        const auto [looped, device] = run("/usr/sbin/losetup --find --show " + image);
        if (!looped) return "no loop device: " + device;
        device_ = device.substr(0, device.find('\n'));
        struct stat node {};
        if (::stat(device_.c_str(), &node) == 0) deviceMode_ = node.st_mode & 07777;
        ::chmod(device_.c_str(), 0644);  // our own device: the person's discovery reads its first sector
        mountPoint_ = dir_.mkdir("media/RoadStick");
        if (const auto [mounted, said] = run("/usr/bin/ntfs-3g " + device_ + " " + mountPoint_); !mounted)
            return "mounting is refused here: " + said;
        std::ofstream(mountPoint_ + "/holiday.jpg") << "a photo";
        run("/usr/bin/umount -- " + mountPoint_);
        if (const auto [mounted, said] = run("/usr/bin/ntfs-3g -o ro,allow_other " + device_ + " " + mountPoint_); !mounted)
            return "mounting is refused here: " + said;
        ::chmod(dir_.path().c_str(), 0755);
        return "";
    }

    testsupport::TempDir dir_;
    std::string device_, mountPoint_;
    mode_t deviceMode_ = 0600;
    std::string refused_;
};

// From the ToolKit page: the NTFS tool finds its drivers, the disk browser lists the plugged-in
// disk with its photo, a Write with no file chosen is refused, and the disk is as it was; the
// mounted-volume window asks which volume to eject.
TEST(DisplayRoad, APersonLooksAtAnNtfsDiskAndItsVolumesInEachLookAndLanguage) {
    const Stick stick;
    if (!stick.refused().empty()) GTEST_SKIP() << stick.refused();
    const auto furnish = [](World& world) { world.write("Documents/report.txt", "for the stick\n"); };
    roadtest::walkEachPass(
        "ntfs", furnish, [&](Person& person, World& world) {
            Road& road = person.road();
            person.toolKit();
            person.open("NTFS");
            road.step("overview");
            road.click("Write", person.shown("Write"));
            road.waitFor("the disk", [](const Snapshot& s) { return bool(s.find(Road::text("RoadStick"))); });
            road.waitFor("its photo", [](const Snapshot& s) { return bool(s.find(Road::text("holiday.jpg"))); });
            road.step("disk-browser");
            road.click("Write",
                       [&](const Control& c) { return c.kind == "sweepora::BtnView" && c.text == person.text("Write"); });
            road.waitFor("the refusal", [&](const Snapshot& s) { return bool(s.find(person.shown("Please Add Files"))); });
            road.step("no-file");
            road.click("the alert's button",
                       [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("Confirmation"); });
            // A report chosen and written: this world has no privileged helper, so the disk is never
            // made writable; the person is told, the buttons come back, and nothing reaches the disk.
            road.click("the drop area",
                       [](const Control& c) { return c.kind.find("DestinationView") != std::string::npos; });
            person.chooseInOpenPanel(world.home() + "/Documents/report.txt");
            road.waitFor("the chosen report", [](const Snapshot& s) { return bool(s.find(Road::text("report.txt"))); });
            road.click("Write",
                       [&](const Control& c) { return c.kind == "sweepora::BtnView" && c.text == person.text("Write"); });
            road.waitFor(
                "the end of the try", [&](const Snapshot& s) { return bool(s.find(person.shown("Enable Failed"))); },
                std::chrono::seconds(40));
            road.step("enable-failed");
            road.click("the alert's button",
                       [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("Confirmation"); });
            road.waitFor("Write back", [&](const Snapshot& s) {
                return bool(s.find([&](const Control& c) { return c.text == person.text("Write") && c.enabled; }));
            });
            EXPECT_FALSE(fs::exists(stick.mountPoint() + "/report.txt"));
            EXPECT_EQ(roadtest::contentsOf(stick.mountPoint() + "/holiday.jpg"), "a photo");
            road.click("Back", [&](const Control& c) { return c.toolTip == person.text("Back"); });
            road.click("Eject", person.shown("Eject"));
            road.waitFor("the volume window", [&](const Snapshot& s) { return bool(s.find(person.shown("Writable"))); });
            road.step("volumes");
            road.click("Eject", [&](const Control& c) {
                return c.kind == "sweepora::WatchBtnView" && c.text == person.text("Eject");
            });
            road.waitFor("the question",
                         [&](const Snapshot& s) { return bool(s.find(person.shown("Please Choose Disk"))); });
            road.step("choose-disk");
            road.click("the alert's button",
                       [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("Confirmation"); });
        });
}

}  // namespace
