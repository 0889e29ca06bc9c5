#include "Platform/System/FileShredder.h"

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/System/RootGate.h"
#include "Platform/System/SafePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace platform {
namespace {

using Status = FileShredder::Status;

bool isLoneRegularFile(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink == 1; }

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool fillRandom(unsigned char* data, std::size_t length) {
    while (length > 0) {
        ssize_t got = ::getrandom(data, length, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += got;
        length -= static_cast<std::size_t>(got);
    }
    return true;
}

bool writeAll(int fd, const unsigned char* data, std::size_t length, off_t offset) {
    while (length > 0) {
        ssize_t wrote = ::pwrite(fd, data, length, offset);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        data += wrote;
        length -= static_cast<std::size_t>(wrote);
        offset += wrote;
    }
    return true;
}

// Overwrites up to the file's current length; bytes appended meanwhile are overwritten too, and
// `size` ends as the length that was overwritten.
Status overwrite(int fd, std::int64_t& size, const FileShredder::Hooks& hooks) {
    std::vector<unsigned char> block;
    for (std::int64_t offset = 0;;) {
        if (offset >= size) {
            struct stat now {};
            if (::fstat(fd, &now) != 0) return Status::writeFailed;
            if (now.st_size <= offset) break;
            size = now.st_size;
        }
        if (hooks.shouldContinue && !hooks.shouldContinue()) return Status::interrupted;
        std::size_t length =
            static_cast<std::size_t>(std::min<std::int64_t>(size - offset, FileShredder::blockSize));
        if (block.size() < length) block.resize(length);
        if (!fillRandom(block.data(), length) ||
            !writeAll(fd, block.data(), length, static_cast<off_t>(offset)))
            return Status::writeFailed;
        offset += static_cast<std::int64_t>(length);
        if (hooks.wroteBlock) hooks.wroteBlock();
    }
    return ::fsync(fd) == 0 ? Status::shredded : Status::writeFailed;
}

}  // namespace

FileShredder::Outcome FileShredder::shred(const std::string& path, const ItemIdentity& listed, const Hooks& hooks) {
    std::optional<SafePath::Parent> parent = SafePath::openParent(path);
    if (!parent) return {};
    const FileDescriptor& folderFd = parent->folder;
    const char* name = parent->name.c_str();

    struct stat seen {};
    if (::fstatat(folderFd.get(), name, &seen, AT_SYMLINK_NOFOLLOW) != 0 ||
        !isLoneRegularFile(seen))
        return {};
    // O_NONBLOCK: a FIFO swapped in after the check must not hang the open.
    FileDescriptor fd(::openat(folderFd.get(), name,
                               O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat opened {};
    if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !isLoneRegularFile(opened) ||
        !sameFile(seen, opened))
        return {};
    // The very file about to be overwritten: the open descriptor's, not the name's.
    const RootGate own(std::nullopt);
    switch ((hooks.gate ? *hooks.gate : own).item(opened, listed)) {
        case RootGate::Verdict::admitted:
            break;
        case RootGate::Verdict::anotherPersons:
            return {Status::othersKept};
        default:
            return {Status::changed};
    }

    Outcome outcome{Status::shredded, static_cast<std::int64_t>(opened.st_size)};
    outcome.status = overwrite(fd.get(), outcome.size, hooks);
    if (outcome.status != Status::shredded) return outcome;

    // Remove the file that was overwritten, not whatever took its name meanwhile.
    struct stat now {};
    if (::fstatat(folderFd.get(), name, &now, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(now, opened) ||
        ::unlinkat(folderFd.get(), name, 0) != 0) {
        outcome.status = Status::removeFailed;
        return outcome;
    }
    ::fsync(folderFd.get());
    return outcome;
}

}  // namespace platform
