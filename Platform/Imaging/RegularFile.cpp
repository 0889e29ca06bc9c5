/*
 * Opens files as raw descriptors, then hands each to a QFile that closes it.
 */
#include "Platform/Imaging/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::imaging {

namespace {

bool adopt(int fd, QIODevice::OpenMode mode, QFile& file) {
    // On success the QFile owns fd; on failure it is still ours to close.
    if (file.open(fd, mode, QFileDevice::AutoCloseHandle)) return true;
    ::close(fd);
    return false;
}

}  // namespace

bool openRegularFile(const std::string& path, bool followLinks, QFile& file) {
    // O_NOFOLLOW refuses a link only as the path's last component.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return false;
    struct stat st {};
    // Testing the descriptor, not the path, ensures the file checked is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    return adopt(fd, QIODevice::ReadOnly, file);
}

bool openForWriting(const std::string& path, QFile& file) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd >= 0 && adopt(fd, QIODevice::WriteOnly, file);
}

}  // namespace platform::imaging
