/*
 * Prepares NTFS volumes for the roads and mounts, inspects and detaches them by running ntfs-3g,
 * findmnt and umount as shell commands. Both constructors do their work in make(), which returns
 * an empty string on success and otherwise a reason kept in refused_, so a caller looks at
 * lacking() and refused() before using a stick. NtfsStick first lays a /media and a user table
 * over the machine's, then mounts below that /media; its destructor takes them away in the reverse
 * order. Where a volume is mounted is not remembered but asked of the system afresh.
 */
#include "tests/Integration/Display/driver/NtfsStick.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"
#include "tests/Support/ShellCommand.h"

namespace roadtest {

using testsupport::shellCommand;

// refused_ has to stay the last member: make() reads the image, device and login, and fills
// mountPoint_, users_ and ownPlaces_, whose own initialisation would otherwise run afterwards and
// wipe them.
NtfsStick::NtfsStick()
    : name_("RoadStick" + std::to_string(::getpid())),
      image_(dir_.path(), name_),
      device_(image_.node()),
      login_("road" + std::to_string(World::userOfThisRoad())),
      refused_(make()) {}

NtfsStick::~NtfsStick() {
    // The stick is mounted below our /media, so it goes before /media does.
    unplug();
    if (!ownPlaces_) return;
    ::umount2("/etc/passwd", MNT_DETACH);
    ::umount2("/media", MNT_DETACH);
}

bool NtfsStick::mountedReadOnly() const {
    // From the mount table, not from the mount: a look through the mount point (statvfs) holds the
    // mount while NTFS-3G answers, and a helper unmounting it meanwhile is refused as if a program
    // used the stick. The last mount listed at the place is the one on top.
    std::ifstream table("/proc/self/mountinfo");
    bool readOnly = false;
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string id, parent, numbers, root, place, options;
        fields >> id >> parent >> numbers >> root >> place >> options;
        // The commas around the options let "ro" match as a whole word: "ro,nosuid" becomes
        // ",ro,nosuid,", while "errors=remount-ro" does not match. A place that is not listed
        // leaves the answer false.
        if (place == mountPoint_) readOnly = ("," + options + ",").find(",ro,") != std::string::npos;
    }
    return readOnly;
}

std::string NtfsStick::mounts() const {
    return shellCommand("/usr/bin/findmnt -n -o TARGET --source " + device_).second;
}

void NtfsStick::unplug() const {
    if (device_.empty()) return;
    // Mounts can be stacked or lie in several places, so the first one listed is detached and the
    // list asked for again. The limit of eight ends the loop when umount keeps failing.
    for (int left = 8; left > 0; --left) {
        const std::string at = mounts();
        if (at.empty()) break;
        shellCommand("/usr/bin/umount -l -- '" + at.substr(0, at.find('\n')) + "'");
    }
}

void NtfsStick::plugInAgain(const World& world) const {
    const std::string uid = std::to_string(world.user());
    // Truncating keeps the same file, which is the one bound over /etc/passwd; a new file put in
    // its place would not show there. Starting from users_ keeps repeated calls from adding the
    // login twice.
    std::ofstream(dir_ / "passwd", std::ios::trunc)
        << users_ << login_ << ":x:" << uid << ":" << uid << ":Road person:" << world.home() << ":/bin/sh\n";
    // The comparison holds for a single mount at the right place; a second one anywhere adds a
    // line, and everything is then unplugged.
    if (mountedReadOnly() && mounts() == mountPoint_ + "\n") return;
    unplug();
    // A program may still hold the volume it was taken from: the device is free once it lets go.
    std::string said;
    for (int tries = 0; tries < 100; ++tries) {
        bool mounted = false;
        std::tie(mounted, said) = shellCommand("/usr/bin/ntfs-3g -o ro,allow_other " + device_ + " " + mountPoint_);
        if (mounted) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "the stick cannot be mounted again: " << said;
}

std::string NtfsStick::makeDesktopPlaces() {
    if (::mount("media", "/media", "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") != 0)
        return std::string("no /media of our own: ") + std::strerror(errno);
    // Set before the second mount is tried, so that the destructor removes /media even when the
    // user table fails.
    ownPlaces_ = true;
    std::ifstream machines("/etc/passwd");
    std::stringstream users;
    users << machines.rdbuf();
    users_ = users.str();
    // Without a final newline the login added later would run into the machine's last entry.
    if (!users_.empty() && users_.back() != '\n') users_ += '\n';
    const std::string ours = dir_.write("passwd", users_);
    ::chmod(ours.c_str(), 0644);
    if (::mount(ours.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) != 0)
        return std::string("no user table of our own: ") + std::strerror(errno);
    return "";
}

std::string NtfsStick::make() {
    if (!image_.lacking().empty() || !image_.failure().empty()) return image_.failure();
    if (const std::string why = makeDesktopPlaces(); !why.empty()) return why;
    mountPoint_ = "/media/" + login_ + "/" + name_;
    // This folder is made inside the new tmpfs, so makeDesktopPlaces() has to come first.
    std::filesystem::create_directories(mountPoint_);
    // A writable mount just long enough to store the photo, which the read-only mount below could
    // not take.
    if (const auto [mounted, said] = shellCommand("/usr/bin/ntfs-3g " + device_ + " " + mountPoint_); !mounted)
        return "mounting is refused here: " + said;
    std::ofstream(mountPoint_ + "/holiday.jpg") << "a photo";
    shellCommand("/usr/bin/umount -- " + mountPoint_);
    // FUSE keeps other users out of a mount, root included, unless allow_other is given.
    if (const auto [mounted, said] = shellCommand("/usr/bin/ntfs-3g -o ro,allow_other " + device_ + " " + mountPoint_);
        !mounted)
        return "mounting is refused here: " + said;
    ::chmod(dir_.path().c_str(), 0755);
    return "";
}

WritableStick::WritableStick(const std::string& label)
    : name_("RoadStick" + std::to_string(::getpid()) + label), image_(dir_.path(), name_), refused_(make()) {}

std::string WritableStick::make() {
    if (!image_.lacking().empty() || !image_.failure().empty()) return image_.failure();
    const std::string filling = dir_ / "filling";
    std::filesystem::create_directories(filling);
    if (const auto [mounted, said] = shellCommand("/usr/bin/ntfs-3g " + image_.node() + " " + filling); !mounted)
        return "mounting is refused here: " + said;
    // The file is stored through a passing mount; the stick is left unmounted until mountAt().
    std::ofstream(filling + "/theirs.txt") << "their file";
    shellCommand("/usr/bin/umount -- " + filling);
    return "";
}

void WritableStick::mountAt(const std::string& ntfsMountPoint, uid_t owner) const {
    std::filesystem::create_directories(ntfsMountPoint);
    // With umask 077 the modes come out as 0700 at most: the owner has full access, group and
    // others none.
    const std::string options =
        "rw,nosuid,nodev,uid=" + std::to_string(owner) + ",gid=" + std::to_string(owner) + ",umask=077";
    std::string said;
    for (int tries = 0; tries < 100; ++tries) {
        bool mounted = false;
        std::tie(mounted, said) =
            shellCommand("/usr/bin/ntfs-3g -o " + options + " " + image_.node() + " '" + ntfsMountPoint + "'");
        if (mounted) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "the stick cannot be mounted writable: " << said;
}

bool WritableStick::isMountedAt(const std::string& path) const {
    const std::string at = shellCommand("/usr/bin/findmnt -n -o TARGET --source " + image_.node()).second;
    // The newline put in front makes `path` match a whole line: with "/a/b" listed, "/a/b" is
    // found and "/a" is not.
    return ("\n" + at).find("\n" + path + "\n") != std::string::npos;
}

void WritableStick::unmount() const {
    if (image_.node().empty()) return;
    for (int left = 8; left > 0; --left) {
        const std::string at = shellCommand("/usr/bin/findmnt -n -o TARGET --source " + image_.node()).second;
        if (at.empty()) break;
        shellCommand("/usr/bin/umount -l -- '" + at.substr(0, at.find('\n')) + "'");
    }
}

}  // namespace roadtest
