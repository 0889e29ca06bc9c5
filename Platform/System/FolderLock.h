#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

// An advisory lock (flock) on a folder, held by one process at a time until it is destroyed or the
// process ends. The folder is the one the name reaches (through a link too), and a folder replaced
// under that name while the lock was being taken is opened again, so the lock is on that folder.
class FolderLock {
public:
    // Waits up to `wait` for the folder at `path`; busy is resource_unavailable_try_again, any other
    // error is the folder's (it cannot be opened).
    static std::optional<FolderLock> take(const std::string& path, std::chrono::milliseconds wait, std::error_code& error);
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_ = -1;
};

}  // namespace platform
