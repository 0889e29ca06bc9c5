/*
 * Builds a temporary directory that poses as the system: scripts under bin take the place of real
 * programs, a mountinfo file lists mounts, and dev holds device nodes. settings() points code
 * under test at those paths, while the scripts are reached through ProgramPaths. Program
 * replacements and real mounts reach beyond the directory, so each is recorded for the destructor
 * to undo.
 */
#include "FakeSystem.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/ProgramPaths.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace sweepora::fakes {

FakeSystem::FakeSystem() {
    dir_.mkdir("bin");
    dir_.mkdir("dev");
    dir_.mkdir("NTFS");
    dir_.write("mountinfo");
}

FakeSystem::~FakeSystem() {
    // This body runs before dir_ is destroyed, so the mounts are gone by then; MNT_DETACH detaches
    // a folder even while it is busy.
    for (const std::string& folder : mounted_) ::umount2(folder.c_str(), MNT_DETACH);
    for (const std::string& name : programs_) platform::ProgramPaths::restore(name);
}

// A `mode` without execute bits registers a program that cannot be started.
void FakeSystem::program(const std::string& name, const std::string& output, int status, unsigned mode,
                         const std::string& errorOutput) {
    // The script cats its output from files, so quotes or dollar signs in it need no shell
    // escaping.
    std::string outputFile = dir_.write("bin/" + name + ".out", output);
    std::string errorFile = dir_.write("bin/" + name + ".err", errorOutput);
    std::string script = dir_.write("bin/" + name,
                                    "#!/bin/sh\n"
                                    "printf '%s\\0' \"$@\" >> '" + dir_ / ("bin/" + name + ".runs") + "'\n"
                                    "printf '\\n' >> '" + dir_ / ("bin/" + name + ".runs") + "'\n"
                                    "cat '" + outputFile + "'\n"
                                    "cat '" + errorFile + "' >&2\n"
                                    "exit " + std::to_string(status) + "\n");
    ::chmod(script.c_str(), mode);
    platform::ProgramPaths::replace(name, script);
    programs_.push_back(name);
}

std::vector<std::vector<std::string>> FakeSystem::runs(const std::string& name) const {
    std::vector<std::vector<std::string>> runs;
    // The script creates this file on its first run; until then the stream fails to open and the
    // result is empty.
    std::ifstream in(dir_ / ("bin/" + name + ".runs"));
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> arguments;
        std::istringstream fields(line);
        // Each argument ends in a NUL and each run in a newline, so "-o\0ro\0" gives {"-o", "ro"},
        // and spaces within an argument survive. An argument must hold no newline.
        for (std::string argument; std::getline(fields, argument, '\0');) arguments.push_back(argument);
        runs.push_back(arguments);
    }
    return runs;
}

namespace {

// The table's device number of a file system on `device`: one a device, as the kernel gives.
std::string numberOf(const std::string& device) { return "8:" + std::to_string(std::hash<std::string>{}(device) % 4096); }

}  // namespace

void FakeSystem::mount(const std::string& device, const std::string& mountPoint, const std::string& type) {
    std::ofstream(dir_ / "mountinfo", std::ios::app)
        << "40 28 " << numberOf(device) << " / " << mountPoint << " ro,relatime shared:9 - " << type << " " << device << " ro\n";
}

bool FakeSystem::mountStandIn(const std::string& device, const std::string& folder, const std::string& type) {
    if (::mount("stand-in", folder.c_str(), "tmpfs", MS_RDONLY, nullptr) != 0) return false;
    // Recorded before statx, so the folder is unmounted even when that fails.
    mounted_.push_back(folder);
    struct statx status {};
    if (::statx(AT_FDCWD, folder.c_str(), 0, STATX_MNT_ID, &status) != 0) return false;
    std::ofstream(dir_ / "mountinfo", std::ios::app)
        << status.stx_mnt_id << " 28 " << numberOf(device) << " / " << folder << " ro,relatime - " << type << " " << device << " ro\n";
    return true;
}

bool FakeSystem::blockDevice(const std::string& name, const std::string& sameAs) {
    struct stat like {};
    // Nodes made without `sameAs` all share device number 7:200.
    like.st_rdev = makedev(7, 200);
    if (!sameAs.empty() && ::stat(sameAs.c_str(), &like) != 0) return false;
    return ::mknod((dir_ / ("dev/" + name)).c_str(), S_IFBLK | 0600, like.st_rdev) == 0;
}

NtfsSettings FakeSystem::settings() const {
    NtfsSettings settings;
    settings.mountInfoPath = dir_ / "mountinfo";
    // The constructor makes no sys folder; a test that needs one creates it through dir().
    settings.sysRoot = dir_ / "sys";
    settings.deviceFolder = dir_ / "dev";
    settings.ntfsMountPoint = dir_ / "NTFS";
    return settings;
}

}  // namespace sweepora::fakes
