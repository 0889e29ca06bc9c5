#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "Platform/Foundation/FileDescriptor.h"

namespace platform {

// An advisory lock (flock) on a folder, held by one process at a time until it is destroyed or the
// process ends. The lock is on a file beside the folder (".<name>.lock"), so it stays with the name:
// a folder put in the folder's place (a restore, a sync) is still locked; the folder itself is
// locked as well, so a lock file removed while held lets nobody in, and records its holder
// (`folderholder`), so that a copy of it put at the name while it is held is refused as held, seen or
// not. The folder the name reaches then (through a link only where nobody but us or root could have
// placed it) is held open, and its holder can tell when the name no longer reaches it.
class FolderLock {
public:
    // Why no lock was taken.
    enum class Refusal {
        none,
        busy,              // another process held it all the wait
        lockFileNotOurs,   // a link, a folder or another account's file stands at the lock file's name
        lockFileUnopened,  // the lock file cannot be opened or made (`error`)
        folderUnreached,   // the folder is there but cannot be opened so, or is another account's (`error`)
        folderWentAway,    // the folder was there when the wait began and gone when the lock was taken
    };
    struct Failure {
        Refusal refusal = Refusal::none;
        std::error_code error{};
    };
    // Waits up to `wait` for the folder at `path`. A folder that is not there is no refusal: the lock
    // is held without it (folder() is -1) until openFolder().
    static std::optional<FolderLock> take(const std::string& path, std::chrono::milliseconds wait, Failure& failure);
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // The folder as it was when the lock was taken, open; -1 when there was none.
    int folder() const { return folder_; }
    // Opens and locks the folder made since the lock was taken without one, waiting up to `wait` for
    // a process that holds it; resource_unavailable_try_again when one held it all the wait, or when
    // the folder is a copy of one whose holder may hold it still.
    std::error_code openFolder(std::chrono::milliseconds wait = {});
    // Whether the name still reaches that folder (nothing, when none was held).
    bool stillNamed() const;
    // The folder of `device` and `inode` as other processes hold it locked (flock), by the kernel's
    // table of locks.
    struct Holders {
        std::vector<FileDescriptor> seen;  // each opened through its holder's own descriptor of it
        bool unseen = false;               // a holder whose descriptors are not ours to look into
    };
    static Holders heldElsewhere(std::uint64_t device, std::uint64_t inode);

private:
    FolderLock(int lockFile, std::string path) : lockFile_(lockFile), path_(std::move(path)) {}
    void close();
    int lockFile_ = -1;
    int folder_ = -1;
    std::string path_;
    std::uint64_t holderRecord_ = 0;  // the inode of the record written into the folder, 0 for none
    pid_t recordedBy_ = 0;            // a child forked meanwhile leaves it to its parent
};

}  // namespace platform
