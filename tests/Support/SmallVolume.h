#pragma once
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace testsupport {

// Runs `body` on a thread of its own with a tmpfs of `options` mounted on `folder`, in a mount
// namespace of that thread alone (the threads it starts share it). Gives why the volume could not
// be mounted (it needs root), or "".
inline std::string onSmallVolume(const std::string& folder, const char* options, const std::function<void()>& body) {
    std::string setUp;
    std::thread([&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) != 0) {
            setUp = std::strerror(errno);
            return;
        }
        body();
        ::umount2(folder.c_str(), MNT_DETACH);
    }).join();
    return setUp;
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
