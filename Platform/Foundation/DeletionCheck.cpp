/*
 * Decides whether the effective user may remove an item by looking at the folder that holds it.
 * isDeletable() keeps a stack of folders already looked up, each lying within the one before, and
 * drops those the new path has left. A failed lookup yields a default FolderAccess, which refuses
 * removal.
 */
#include "Platform/Foundation/DeletionCheck.h"

#include "Platform/Foundation/Path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Whether `path` is `folder` or lies below it.
bool isWithin(const std::string& path, const std::string& folder) {
    if (path.compare(0, folder.size(), folder) != 0) return false;
    // The prefix must end at a slash, so "/a/bc" is not within "/a/b"; a folder such as "/"
    // already ends in one.
    return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

}  // namespace

DeletionCheck::FolderAccess DeletionCheck::FolderAccess::of(const std::string& folder) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) return {};
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return {};
    return {true, (st.st_mode & S_ISVTX) != 0, st.st_uid};
}

DeletionCheck::FolderAccess DeletionCheck::FolderAccess::ofOpen(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return {};
    return ofOpen(fd, st.st_mode, st.st_uid);
}

DeletionCheck::FolderAccess DeletionCheck::FolderAccess::ofOpen(int fd, std::uint32_t mode, std::uint32_t ownerID) {
    // The empty path with AT_EMPTY_PATH tests the open folder itself, whatever its name has come
    // to mean since.
    if (faccessat(fd, "", W_OK | X_OK, AT_EACCESS | AT_EMPTY_PATH) != 0) return {};
    return {true, (mode & S_ISVTX) != 0, ownerID};
}

bool DeletionCheck::FolderAccess::allowsRemoval(std::uint32_t userID, std::uint32_t itemOwnerID) const {
    if (!writable) return false;
    // In a sticky folder of user 0, user 1000 may remove an item owned by 1000 but not one owned
    // by 1001.
    return !sticky || userID == 0 || userID == itemOwnerID || userID == ownerID;
}

DeletionCheck::DeletionCheck() : userID_(geteuid()) {}

bool DeletionCheck::isDeletable(const std::string& path, const ResourceValues& item, const FolderAccess* known) {
    if (known) return known->allowsRemoval(userID_, item.ownerID);
    const std::string folder = path::folderOf(path);
    while (!branch_.empty() && !isWithin(folder, branch_.back().folder)) branch_.pop_back();
    if (branch_.empty() || branch_.back().folder != folder) branch_.push_back({folder, FolderAccess::of(folder)});
    return branch_.back().access.allowsRemoval(userID_, item.ownerID);
}

}  // namespace platform
