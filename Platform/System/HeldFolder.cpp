/*
 * Steps down a tree by descriptor: an item looked at earlier is opened by name and accepted only
 * if it is still that folder on its parent's mount. Listing takes directory records from the
 * kernel in batches and walks each batch by byte offset, refilling once it is used up.
 */
#include "Platform/System/HeldFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstring>

namespace platform::HeldFolder {
namespace {

constexpr std::size_t listingBuffer = 8192;

bool onSameMount(int fdA, int fdB) {
    struct statx a {}, b {};
    if (::statx(fdA, "", AT_EMPTY_PATH, STATX_MNT_ID, &a) != 0 ||
        ::statx(fdB, "", AT_EMPTY_PATH, STATX_MNT_ID, &b) != 0)
        return false;
    if (a.stx_dev_major != b.stx_dev_major || a.stx_dev_minor != b.stx_dev_minor) return false;
    // Equal devices do not rule out a bind mount of the same file system, so the mount ids decide
    // when both calls filled them in; otherwise the device match stands.
    return !(a.stx_mask & b.stx_mask & STATX_MNT_ID) || a.stx_mnt_id == b.stx_mnt_id;
}

}  // namespace

FileDescriptor openSeen(int parent, const std::string& name, const struct stat& seen) {
    FileDescriptor folder(
        ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!folder.isOpen()) return folder;
    struct stat opened {};
    if (::fstat(folder.get(), &opened) != 0) return FileDescriptor();
    if (opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino || !onSameMount(parent, folder.get())) {
        errno = EXDEV;
        return FileDescriptor();
    }
    return folder;
}

// Opening "." rather than duplicating `folder` gives a separate file offset, so one listing does
// not move another's position.
Listing::Listing(int folder)
    : reading_(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY)),
      buffer_(new char[listingBuffer]),
      failed_(!reading_.isOpen()) {}

const char* Listing::next() {
    while (!failed_) {
        if (at_ >= filled_) {
            const ssize_t got = ::getdents64(reading_.get(), buffer_.get(), listingBuffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                failed_ = got < 0;
                return nullptr;
            }
            filled_ = got;
            at_ = 0;
        }
        const auto* entry = reinterpret_cast<const dirent64*>(buffer_.get() + at_);
        // Records vary in length; moving on before the dot check keeps `continue` from meeting the
        // same record again.
        at_ += entry->d_reclen;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        listedKind_ = entry->d_type;
        return entry->d_name;
    }
    return nullptr;
}

}  // namespace platform::HeldFolder
