#include "Platform/System/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#include "Platform/Foundation/Path.h"

namespace platform {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// How often a lock another process holds is tried again: short beside the wait, long beside a step.
constexpr std::chrono::milliseconds retryEvery{10};

std::string lockFileOf(const std::string& path) {
    return path::join(path::folderOf(path), "." + path::lastComponent(path) + ".lock");
}

}  // namespace

std::optional<FolderLock> FolderLock::take(const std::string& path, std::chrono::milliseconds wait,
                                           std::error_code& error) {
    error.clear();
    const int lockFile = ::open(lockFileOf(path).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lockFile < 0) {
        error = lastError();
        return std::nullopt;
    }
    // Tried again until the wait is over, on this thread: no waiter is left behind once it is.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(lockFile, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why == EINTR) continue;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (why != EWOULDBLOCK || left <= left.zero()) {
            error = {why, std::generic_category()};
            ::close(lockFile);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, retryEvery));
    }
    // Through a link, as the name reaches the folder.
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        error = lastError();
        ::close(lockFile);
        return std::nullopt;
    }
    return FolderLock(lockFile, folder, path);
}

bool FolderLock::stillNamed() const {
    struct stat held, named;
    return ::fstat(folder_, &held) == 0 && ::stat(path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : lockFile_(std::exchange(other.lockFile_, -1)),
      folder_(std::exchange(other.folder_, -1)),
      path_(std::move(other.path_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        close();
        lockFile_ = std::exchange(other.lockFile_, -1);
        folder_ = std::exchange(other.folder_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

FolderLock::~FolderLock() { close(); }

void FolderLock::close() {
    if (folder_ >= 0) ::close(folder_);
    if (lockFile_ >= 0) ::close(lockFile_);
}

}  // namespace platform
