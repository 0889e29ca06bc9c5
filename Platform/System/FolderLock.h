#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace platform {

// An advisory lock (flock) on a folder, held by one process at a time until it is destroyed or the
// process ends. The lock is on a file beside the folder (".<name>.lock"), so it stays with the name:
// a folder put in the folder's place (a restore, a sync) is still locked. The folder the name
// reaches then (through a link too) is held open, and its holder can tell when the name no longer
// reaches it.
class FolderLock {
public:
    // Waits up to `wait` for the folder at `path`; busy is resource_unavailable_try_again, any other
    // error is the folder's or its lock file's (it cannot be opened).
    static std::optional<FolderLock> take(const std::string& path, std::chrono::milliseconds wait, std::error_code& error);
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // The folder as it was when the lock was taken, open.
    int folder() const { return folder_; }
    // Whether the name still reaches that folder.
    bool stillNamed() const;

private:
    FolderLock(int lockFile, int folder, std::string path)
        : lockFile_(lockFile), folder_(folder), path_(std::move(path)) {}
    void close();
    int lockFile_ = -1;
    int folder_ = -1;
    std::string path_;
};

}  // namespace platform
