#pragma once
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "tests/Support/ShellCommand.h"

namespace testsupport {

// Runs `body` on a thread of its own, in a mount namespace of that thread alone (the threads it
// starts share it) where `mount` mounted something on `place` (0, or -1 with errno set). Gives why
// that could not be done (it needs root), or "".
inline std::string withMountOn(const std::string& place, const std::function<int()>& mount,
                               const std::function<void()>& body) {
    std::string setUp;
    std::thread([&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount() != 0) {
            setUp = std::strerror(errno);
            return;
        }
        body();
        ::umount2(place.c_str(), MNT_DETACH);
    }).join();
    return setUp;
}

// Runs `body` on a thread of its own with a tmpfs of `options` mounted on `folder`, in a mount
// namespace of that thread alone (the threads it starts share it). Gives why the volume could not
// be mounted (it needs root), or "".
inline std::string onSmallVolume(const std::string& folder, const char* options, const std::function<void()>& body) {
    return withMountOn(
        folder, [&] { return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options); }, body);
}

// The same with a file system of `type` and `megabytes` on a loop device, made by `mkfs` (a path and
// its options, the image's path appended). Gives why it could not be mounted (root, the mkfs and a
// loop device are needed), or "".
inline std::string onLoopVolume(const std::string& folder, const std::string& type, int megabytes,
                                const std::string& mkfs, const std::function<void()>& body) {
    if (::geteuid() != 0) return "needs root";
    for (const auto& needed : {mkfs.substr(0, mkfs.find(' ')), std::string("/usr/sbin/losetup"), std::string("/dev/loop-control")})
        if (!std::filesystem::exists(needed)) return "no " + needed;
    const auto image = folder + "." + type;
    std::error_code error;
    { std::ofstream(image, std::ios::binary); }
    std::filesystem::resize_file(image, static_cast<std::uintmax_t>(megabytes) << 20, error);
    if (error) return "cannot size " + image + ": " + error.message();
    if (const auto [made, said] = shellCommand(mkfs + " '" + image + "'"); !made) return mkfs + " failed: " + said;
    const auto [looped, said] = shellCommand("/usr/sbin/losetup --find --show -- '" + image + "'");
    if (!looped || !said.starts_with("/dev/loop")) return "no loop device: " + said;
    const auto device = said.substr(0, said.find('\n'));
    const auto setUp = withMountOn(
        folder, [&] { return ::mount(device.c_str(), folder.c_str(), type.c_str(), 0, nullptr); }, body);
    shellCommand("/usr/sbin/losetup --detach " + device);  // ours only
    std::filesystem::remove(image, error);
    return setUp;
}

// An ext4, none of its blocks kept for root: like any ext4 it keeps back clusters that no write
// gets, root's neither, though they count as free. `options` go to mkfs.ext4 ("-I 128": inodes too
// small to hold a birth time).
inline std::string onSmallExt4Volume(const std::string& folder, int megabytes, const std::function<void()>& body,
                                     const std::string& options = "") {
    return onLoopVolume(folder, "ext4", megabytes, "/usr/sbin/mkfs.ext4 -q -F -m 0 " + options, body);
}

// A btrfs, whose files stat gives another device than the one its superblock is known by (in the
// kernel's table of locks, for one).
inline std::string onSmallBtrfsVolume(const std::string& folder, const std::function<void()>& body) {
    return onLoopVolume(folder, "btrfs", 128, "/usr/sbin/mkfs.btrfs -q -f", body);
}

// Fills the volume of `folder` with the file `filler` in it until `pages` of its blocks are left free.
inline void fillLeaving(const std::string& folder, std::uint64_t pages) {
    const auto filler = folder + "/.filler";
    std::remove(filler.c_str());
    struct statvfs volume {};
    if (::statvfs(folder.c_str(), &volume) != 0 || volume.f_bavail <= pages) return;
    const std::string block(volume.f_frsize, 'f');
    std::ofstream out(filler, std::ios::binary);
    for (auto left = volume.f_bavail - pages; left > 0; --left) out << block;
}

}  // namespace testsupport
