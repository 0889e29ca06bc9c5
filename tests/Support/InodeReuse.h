#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

enum class Reused { files, folders };

// As the owner of `folder` who knows what a check records: removes the files (or empty folders)
// `names` in it and makes new ones there, a file of a freed one's length and times, until their
// inode numbers come back (ext4 hands a freed number out again at once) or `tries` were made, names of
// one file counting as one number.
// Gives the new ones that got a freed number; the others stay too, so no number is freed twice.
inline std::vector<std::string> reuseInodes(const std::string& folder, const std::vector<std::string>& names,
                                            Reused kind = Reused::files, int tries = 4096) {
    const bool folders = kind == Reused::folders;
    std::set<ino_t> freed;
    struct stat old {};
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        if (::lstat(path.c_str(), &old) != 0 || (folders ? ::rmdir(path.c_str()) : ::unlink(path.c_str())) != 0)
            return {};
        freed.insert(old.st_ino);
    }
    const std::string same(folders ? 0 : static_cast<std::size_t>(old.st_size), 'n');
    const struct timespec times[2] = {old.st_atim, old.st_mtim};
    std::vector<std::string> reused;
    for (int i = 0; i < tries && reused.size() < freed.size(); ++i) {
        const std::string path = folder + (folders ? "/new-folder" : "/new") + std::to_string(i);
        struct stat made {};
        if (folders) {
            if (::mkdir(path.c_str(), 0755) != 0 || ::lstat(path.c_str(), &made) != 0) break;
        } else {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0) break;
            const bool written = ::write(fd, same.data(), same.size()) == static_cast<ssize_t>(same.size()) &&
                                 ::futimens(fd, times) == 0 && ::fstat(fd, &made) == 0;
            ::close(fd);
            if (!written) continue;
        }
        if (freed.count(made.st_ino)) reused.push_back(path);
    }
    return reused;
}

// As the owner of the folder `path`: removes it with all it holds and makes it again under its
// freed inode number, holding a file "unseen". False when the number did not come back.
inline bool remakeUnderItsNumber(const std::string& path) {
    const std::string above = path.substr(0, path.rfind('/')), name = path.substr(path.rfind('/') + 1);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path)) std::filesystem::remove_all(entry, error);
    const std::vector<std::string> again = reuseInodes(above, {name}, Reused::folders);
    if (again.size() != 1 || ::rename(again.front().c_str(), path.c_str()) != 0) return false;
    const int file = ::open((path + "/unseen").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return file >= 0 && ::close(file) == 0;
}

}  // namespace testsupport
