#include "Platform/System/FileSecurity.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace platform {
namespace {

bool onlyRootWrites(const struct stat& st) {
    return st.st_uid == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

bool FileSecurity::isRootControlled(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) return false;
    std::string file = resolved.get();
    std::string::size_type slash = file.rfind('/');
    std::string folder = slash == 0 ? std::string(1, '/') : file.substr(0, slash);
    struct stat fileStat {}, folderStat {};
    return ::stat(file.c_str(), &fileStat) == 0 && S_ISREG(fileStat.st_mode) && onlyRootWrites(fileStat) &&
           ::stat(folder.c_str(), &folderStat) == 0 && onlyRootWrites(folderStat);
}

bool FileSecurity::isBlockDevice(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISBLK(st.st_mode);
}

std::optional<std::uint32_t> FileSecurity::ownerOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return static_cast<std::uint32_t>(st.st_uid);
}

}  // namespace platform
