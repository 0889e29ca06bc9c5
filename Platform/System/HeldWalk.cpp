#include "Platform/System/HeldWalk.h"

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/System/HeldFolder.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

namespace platform {
namespace {

using Status = HeldWalk::Status;

class Walk {
public:
    Walk(const TreeRemover::Hooks& hooks, const HeldWalk::Visit& visit) : hooks_(hooks), visit_(visit) {}

    Status folder(int fd, const struct stat& self, int depth) {
        HeldFolder::Listing listing(fd);
        while (const char* next = listing.next()) {
            if (hooks_.shouldContinue && !hooks_.shouldContinue()) return Status::interrupted;
            const std::string name(next);
            struct stat item {};
            if (::fstatat(fd, name.c_str(), &item, AT_SYMLINK_NOFOLLOW) != 0) return Status::failed;
            const std::size_t mark = relative_.size();
            if (mark) relative_ += '/';
            relative_ += name;
            const Status status = entry(fd, self, name, item, depth);
            relative_.resize(mark);
            if (status != Status::walked) return status;
            if (hooks_.progressed) hooks_.progressed();
        }
        return listing.failed() ? Status::failed : Status::walked;
    }

private:
    Status entry(int fd, const struct stat& holder, const std::string& name, const struct stat& item, int depth) {
        if (!visit_({fd, holder, name, relative_, item})) return Status::stopped;
        if (!S_ISDIR(item.st_mode)) return Status::walked;
        if (depth >= TreeRemover::maxDepth) return Status::failed;
        const FileDescriptor inner = HeldFolder::openSeen(fd, name, item);
        if (!inner.isOpen()) return Status::failed;
        return folder(inner.get(), item, depth + 1);
    }

    const TreeRemover::Hooks& hooks_;
    const HeldWalk::Visit& visit_;
    std::string relative_;
};

}  // namespace

HeldWalk::Status HeldWalk::walk(int folder, const TreeRemover::Hooks& hooks, const Visit& visit) {
    struct stat self {};
    if (::fstat(folder, &self) != 0 || !S_ISDIR(self.st_mode)) return Status::failed;
    return Walk(hooks, visit).folder(folder, self, 1);
}

std::optional<HeldFile> HeldWalk::openFile(const Entry& entry) {
    if (!S_ISREG(entry.item.st_mode)) return std::nullopt;
    return HeldFile::openIn(entry.folder, entry.name, ItemIdentity::of(entry.item));
}

std::optional<std::string> HeldWalk::linkTarget(const Entry& entry) {
    // Held without being opened, so the name cannot change between the look and the read.
    const FileDescriptor link(::openat(entry.folder, entry.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat held {};
    if (!link.isOpen() || ::fstat(link.get(), &held) != 0 || !S_ISLNK(held.st_mode) ||
        held.st_dev != entry.item.st_dev || held.st_ino != entry.item.st_ino)
        return std::nullopt;
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(link.get(), "", target, sizeof target);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof target) return std::nullopt;
    return std::string(target, static_cast<std::size_t>(length));
}

}  // namespace platform
