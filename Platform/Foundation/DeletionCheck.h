#pragma once
#include "Platform/Foundation/ResourceValues.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Answers FileManager::isDeletableFile for the items of one walk from their own records, reading each
// folder's access once instead of once per item. It keeps the folders of the walk's current branch, so
// items that come depth first (as a DirectoryEnumerator gives them) cost no system call once their
// folder is known; any order gives the same answers. Meant for one thread and one user.
class DeletionCheck {
public:
    DeletionCheck();

    struct FolderAccess;
    // `item` is the record of the item at `path` (FileManager::resourceValues or an enumerator's);
    // `known`, when given, the access of the folder holding it (a walk that read it knows it).
    bool isDeletable(const std::string& path, const ResourceValues& item, const FolderAccess* known = nullptr);

    // What decides removal in one folder: whether the current process may write to and search it, and
    // whether its sticky bit keeps others' items from the current user.
    struct FolderAccess {
        bool writable = false;
        bool sticky = false;
        std::uint32_t ownerID = 0;

        static FolderAccess of(const std::string& folder);
        // That of the open folder `fd`.
        static FolderAccess ofOpen(int fd);
        // That of the open folder `fd`, whose mode and owner were just read.
        static FolderAccess ofOpen(int fd, std::uint32_t mode, std::uint32_t ownerID);
        bool allowsRemoval(std::uint32_t userID, std::uint32_t itemOwnerID) const;
    };

private:
    struct Known {
        std::string folder;
        FolderAccess access;
    };

    std::uint32_t userID_;
    std::vector<Known> branch_;
};

}  // namespace platform
