/*
 * Reads a small file through plain descriptor calls into a string.
 */
#include "Platform/System/KernelFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

std::optional<std::string> readKernelFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    constexpr std::size_t limit = 64 * 1024;
    std::string contents;
    char buffer[4096];
    bool failed = false;
    while (contents.size() < limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        contents.append(buffer, std::size_t(n));
    }
    ::close(fd);
    // After a read error the bytes already read are dropped, so they cannot pass for the whole
    // file; an empty file gives an empty string instead.
    if (failed) return std::nullopt;
    return contents;
}

}  // namespace platform
