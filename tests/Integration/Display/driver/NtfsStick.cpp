#include "tests/Integration/Display/driver/NtfsStick.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

namespace roadtest {

namespace {

// What a command printed, and whether it succeeded.
std::pair<bool, std::string> run(const std::string& command) {
    std::string said;
    FILE* out = ::popen((command + " 2>&1").c_str(), "r");
    if (!out) return {false, "cannot run " + command};
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) said += buffer;
    return {::pclose(out) == 0, said};
}

}  // namespace

NtfsStick::NtfsStick() : name_("RoadStick" + std::to_string(::getpid())), refused_(make()) {}

NtfsStick::~NtfsStick() {
    if (device_.empty()) return;
    unplug();
    ::chmod(device_.c_str(), deviceMode_);   // the node outlives our use of it
    run("/usr/sbin/losetup -d " + device_);  // ours only
}

bool NtfsStick::mountedReadOnly() const {
    struct statvfs info {};
    return ::statvfs(mountPoint_.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY);
}

std::string NtfsStick::mounts() const { return run("/usr/bin/findmnt -n -o TARGET --source " + device_).second; }

void NtfsStick::unplug() const {
    for (int left = 8; left > 0; --left) {
        const std::string at = mounts();
        if (at.empty()) break;
        run("/usr/bin/umount -l -- '" + at.substr(0, at.find('\n')) + "'");
    }
}

void NtfsStick::plugInAgain() const {
    if (mountedReadOnly() && mounts() == mountPoint_ + "\n") return;
    unplug();
    // A program may still hold the volume it was taken from: the device is free once it lets go.
    std::string said;
    for (int tries = 0; tries < 100; ++tries) {
        bool mounted = false;
        std::tie(mounted, said) = run("/usr/bin/ntfs-3g -o ro,allow_other " + device_ + " " + mountPoint_);
        if (mounted) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "the stick cannot be mounted again: " << said;
}

std::string NtfsStick::make() {
    if (::geteuid() != 0) return "needs root";
    const std::string image = dir_ / "stick.img";
    std::filesystem::resize_file(dir_.write("stick.img"), 16 << 20);
    if (const auto [made, said] = run("/usr/sbin/mkntfs -F -Q -q -L " + name_ + " " + image); !made)
        return "mkntfs failed: " + said;
    const auto [looped, device] = run("/usr/sbin/losetup --find --show " + image);
    if (!looped) return "no loop device: " + device;
    device_ = device.substr(0, device.find('\n'));
    struct stat node {};
    if (::stat(device_.c_str(), &node) == 0) deviceMode_ = node.st_mode & 07777;
    ::chmod(device_.c_str(), 0644);  // our own device: the person's discovery reads its first sector
    mountPoint_ = dir_.mkdir("media/" + name_);
    if (const auto [mounted, said] = run("/usr/bin/ntfs-3g " + device_ + " " + mountPoint_); !mounted)
        return "mounting is refused here: " + said;
    std::ofstream(mountPoint_ + "/holiday.jpg") << "a photo";
    run("/usr/bin/umount -- " + mountPoint_);
    if (const auto [mounted, said] = run("/usr/bin/ntfs-3g -o ro,allow_other " + device_ + " " + mountPoint_); !mounted)
        return "mounting is refused here: " + said;
    ::chmod(dir_.path().c_str(), 0755);
    return "";
}

}  // namespace roadtest
