#include "Platform/System/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

}  // namespace

std::optional<FolderLock> FolderLock::take(const std::string& path, std::chrono::milliseconds wait, std::error_code& error) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0) {
            error = lastError();
            return std::nullopt;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            if (stillNamed(descriptor, path)) {
                error.clear();
                return FolderLock(descriptor);
            }
            ::close(descriptor);
            continue;
        }
        const auto why = lastError();
        ::close(descriptor);
        if (why != std::errc::resource_unavailable_try_again && why != std::errc::interrupted) {
            error = why;
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            error = std::make_error_code(std::errc::resource_unavailable_try_again);
            return std::nullopt;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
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
