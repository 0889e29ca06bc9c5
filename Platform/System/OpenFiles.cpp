/*
 * Walks the fd folders of the processes below a proc root and collects the device and inode of
 * what their descriptors hold, so a file can be recognised whatever name it goes by.
 */
#include "Platform/System/OpenFiles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <memory>

namespace platform {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

bool isNumber(const char* name) {
    if (!*name) return false;
    for (; *name; ++name)
        if (*name < '0' || *name > '9') return false;
    return true;
}

}  // namespace

OpenFiles OpenFiles::snapshot(const std::string& procRoot) {
    OpenFiles files;
    std::unique_ptr<DIR, DirCloser> processes(opendir(procRoot.c_str()));
    // An unreadable root gives an empty snapshot, just as if nothing were open.
    if (!processes) return files;
    while (const dirent* process = readdir(processes.get())) {
        // Process folders are named by number; the same test below drops "." and "..".
        if (!isNumber(process->d_name)) continue;
        const std::string fdFolder = procRoot + "/" + process->d_name + "/fd";
        std::unique_ptr<DIR, DirCloser> descriptors(opendir(fdFolder.c_str()));
        if (!descriptors) continue;  // another user's process, or gone meanwhile
        while (const dirent* fd = readdir(descriptors.get())) {
            if (!isNumber(fd->d_name)) continue;
            struct stat st {};
            // The entry is a link to what the descriptor holds: stat follows it to that file.
            if (stat((fdFolder + "/" + fd->d_name).c_str(), &st) != 0) continue;
            // The major number goes in the upper 32 bits and the minor in the lower: 8 and 1 give
            // 0x800000001.
            files.open_.emplace((static_cast<std::uint64_t>(major(st.st_dev)) << 32) | minor(st.st_dev), st.st_ino);
        }
    }
    return files;
}

std::uint32_t effectiveUserID() { return static_cast<std::uint32_t>(geteuid()); }

}  // namespace platform
