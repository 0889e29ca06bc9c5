#include "tests/Integration/Display/driver/NtfsStick.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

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

NtfsStick::NtfsStick() : refused_(make()) {}

NtfsStick::~NtfsStick() {
    if (!mountPoint_.empty()) run("/usr/bin/umount -- " + mountPoint_);
    if (device_.empty()) return;
    ::chmod(device_.c_str(), deviceMode_);   // the node outlives our use of it
    run("/usr/sbin/losetup -d " + device_);  // ours only
}

bool NtfsStick::mountedReadOnly() const {
    struct statvfs info {};
    return ::statvfs(mountPoint_.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY);
}

std::string NtfsStick::make() {
    if (::geteuid() != 0) return "needs root";
    const std::string image = dir_ / "stick.img";
    std::filesystem::resize_file(dir_.write("stick.img"), 16 << 20);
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

}  // namespace roadtest
