#include "Platform/System/TreeRemover.h"

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/System/SafePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <optional>
#include <vector>

namespace platform {
namespace {

using Status = TreeRemover::Status;

// Whether two open folders lie on one mount: a mounted file system, a bind mount included, is not
// part of the folder it covers, and its mount point could not be removed anyway.
bool onSameMount(int fdA, int fdB) {
    struct statx a {}, b {};
    if (::statx(fdA, "", AT_EMPTY_PATH, STATX_MNT_ID, &a) != 0 ||
        ::statx(fdB, "", AT_EMPTY_PATH, STATX_MNT_ID, &b) != 0)
        return false;
    if (a.stx_dev_major != b.stx_dev_major || a.stx_dev_minor != b.stx_dev_minor) return false;
    return !(a.stx_mask & b.stx_mask & STATX_MNT_ID) || a.stx_mnt_id == b.stx_mnt_id;
}

class Removal {
public:
    explicit Removal(const TreeRemover::Hooks& hooks) : hooks_(hooks) {}

    Status removeEntry(int parentFd, const std::string& name, int depth = 0) {
        struct stat st {};
        if (::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? Status::missing : failure();
        if (S_ISDIR(st.st_mode)) {
            Status inner = removeContents(parentFd, name, st, depth + 1);
            if (inner != Status::removed) return inner;
        }
        if (!mayGoOn()) return Status::interrupted;
        if (::unlinkat(parentFd, name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) != 0) return failure();
        if (hooks_.removedOne) hooks_.removedOne();
        return Status::removed;
    }

    // Everything in the open folder `dirFd`, checked by the caller, at `depth`.
    Status removeAllIn(int dirFd, int depth) {
        // All names are read before any is removed: removing while reading may skip entries.
        std::optional<std::vector<std::string>> names = SafePath::entryNames(dirFd);
        if (!names) return failure();
        Status status = Status::removed;
        for (const std::string& child : *names) {
            Status childStatus = removeEntry(dirFd, child, depth);
            if (childStatus == Status::interrupted) return childStatus;
            if (childStatus == Status::failed) status = Status::failed;
        }
        return status;
    }

    // The errno of the first step that failed; 0 while none did.
    int firstError() const { return firstError_; }

private:
    bool mayGoOn() const { return !hooks_.shouldContinue || hooks_.shouldContinue(); }

    Status failure() {
        if (firstError_ == 0) firstError_ = errno;
        return Status::failed;
    }

    // Opens the folder without following a link and checks it is the one that was examined, so a
    // folder replaced by a link (or by another folder) between the two calls is refused.
    Status removeContents(int parentFd, const std::string& name, const struct stat& seen, int depth) {
        if (depth > TreeRemover::maxDepth) {
            errno = ELOOP;
            return failure();
        }
        FileDescriptor dirFd(::openat(parentFd, name.c_str(),
                                      O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
        if (dirFd.get() < 0) return failure();
        struct stat opened {};
        if (::fstat(dirFd.get(), &opened) != 0) return failure();
        if (opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino || !onSameMount(parentFd, dirFd.get())) {
            errno = EXDEV;  // another folder now, or another mount: neither is this tree's
            return failure();
        }
        return removeAllIn(dirFd.get(), depth);
    }

    const TreeRemover::Hooks& hooks_;
    int firstError_ = 0;
};

}  // namespace

TreeRemover::Status TreeRemover::remove(const std::string& path, const Hooks& hooks) {
    std::optional<SafePath::Parent> parent = SafePath::openParent(path);
    if (!parent) return errno == ENOENT ? Status::missing : Status::failed;
    return Removal(hooks).removeEntry(parent->folder.get(), parent->name);
}

TreeRemover::Status TreeRemover::removeContents(int folder, const Hooks& hooks) {
    Removal removal(hooks);
    const Status status = removal.removeAllIn(folder, 1);
    if (status == Status::failed) errno = removal.firstError();
    return status;
}

}  // namespace platform
