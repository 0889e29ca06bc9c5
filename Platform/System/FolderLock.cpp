#include "Platform/System/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

namespace platform {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Whether `path` still names the folder open at `descriptor`.
bool stillNamed(int descriptor, const std::string& path) {
    struct stat held, named;
    return ::fstat(descriptor, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// How often a lock another process holds is tried again: short beside the wait, long beside a step.
constexpr std::chrono::milliseconds retryEvery{10};

}  // namespace

std::optional<FolderLock> FolderLock::take(const std::string& path, std::chrono::milliseconds wait,
                                           std::error_code& error) {
    error.clear();
    // Tried again until the wait is over, on this thread: no waiter is left behind once it is.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Through a link, as the steps that act by the name reach the folder: a link put in the
        // folder's place must not leave them unlocked.
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) {
            error = lastError();
            return std::nullopt;
        }
        while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            if (why == EINTR) continue;
            const auto left = deadline - std::chrono::steady_clock::now();
            if (why != EWOULDBLOCK || left <= left.zero()) {
                error = {why, std::generic_category()};
                ::close(descriptor);
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, retryEvery));
        }
        if (stillNamed(descriptor, path)) return FolderLock(descriptor);
        ::close(descriptor);  // replaced under that name meanwhile: the new folder is the one
    }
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
