#include "Platform/System/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Whether `path` still names the folder open at `descriptor`.
bool stillNamed(int descriptor, const std::string& path) {
    struct stat held, named;
    return ::fstat(descriptor, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// The folder at `path` open and locked (blocking, or `operation` LOCK_NB), or -1 with `error`.
int lockFolder(const std::string& path, int operation, std::error_code& error) {
    for (;;) {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0) {
            error = lastError();
            return -1;
        }
        int locked;
        while ((locked = ::flock(descriptor, LOCK_EX | operation)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            error = lastError();
            ::close(descriptor);
            return -1;
        }
        if (stillNamed(descriptor, path)) return descriptor;
        ::close(descriptor);  // replaced under that name meanwhile: the new folder is the one
    }
}

// A blocking lock taken on a thread of its own, so that the kernel hands it over as soon as the
// holder lets go; given up after the wait, it is let go again the moment it is got.
struct Attempt {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool abandoned = false;
    int descriptor = -1;
    std::error_code error;
};

}  // namespace

std::optional<FolderLock> FolderLock::take(const std::string& path, std::chrono::milliseconds wait,
                                           std::error_code& error) {
    error.clear();
    if (const int descriptor = lockFolder(path, LOCK_NB, error); descriptor >= 0) return FolderLock(descriptor);
    if (error != std::errc::resource_unavailable_try_again || wait.count() <= 0) return std::nullopt;
    const auto attempt = std::make_shared<Attempt>();
    std::thread([attempt, path] {
        std::error_code why;
        const int descriptor = lockFolder(path, 0, why);
        const std::lock_guard lock(attempt->mutex);
        if (attempt->abandoned) {
            if (descriptor >= 0) ::close(descriptor);
            return;
        }
        attempt->descriptor = descriptor;
        attempt->error = why;
        attempt->done = true;
        attempt->ended.notify_one();
    }).detach();
    std::unique_lock lock(attempt->mutex);
    if (!attempt->ended.wait_for(lock, wait, [&] { return attempt->done; })) {
        attempt->abandoned = true;
        error = std::make_error_code(std::errc::resource_unavailable_try_again);
        return std::nullopt;
    }
    error = attempt->error;
    if (attempt->descriptor < 0) return std::nullopt;
    return FolderLock(attempt->descriptor);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace platform
