/*
 * Walks a directory tree depth first through descriptors, or only counts its entries, and opens a
 * file or link met on the way only as the item that was looked at. Both traversals recurse through
 * enter, which opens a subfolder relative to its parent's descriptor and hands it on one level
 * deeper. A status other than walked passes straight up through the levels and ends the traversal.
 * An entry borrows its descriptor and strings from the walk, so openFile and linkTarget have to be
 * called while the visitor is running.
 */
#include "Platform/System/HeldWalk.h"

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/System/HeldFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

namespace platform {
namespace {

using Status = HeldWalk::Status;

// The folder `name` in `fd`, looked at as `item`, opened and handed to `within` a level below `depth`.
template <class Within>
Status enter(int fd, const std::string& name, const struct stat& item, int depth, Within&& within) {
    // The walked folder has depth 1, so a folder at depth maxDepth is still listed, while a folder
    // found inside it fails the whole traversal.
    if (depth >= TreeRemover::maxDepth) return Status::failed;
    const FileDescriptor inner = HeldFolder::openSeen(fd, name, item);
    if (!inner.isOpen()) return Status::failed;
    // inner lives until within returns, which keeps the descriptor valid for the whole subtree.
    return within(inner.get(), item, depth + 1);
}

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
            // One path buffer serves all levels: with "a" in it, mark is 1, the entry "b" makes it
            // "a/b", and the resize cuts it back to "a" before any return. At the top mark is 0
            // and no slash is added.
            const std::size_t mark = relative_.size();
            if (mark) relative_ += '/';
            relative_ += name;
            const Status status = entry(fd, self, name, item, depth);
            relative_.resize(mark);
            if (status != Status::walked) return status;
            // For a folder this comes after its whole subtree, so the entries inside it report
            // first.
            if (hooks_.progressed) hooks_.progressed();
        }
        // next answers null both at the end and on a read error; only failed tells them apart.
        return listing.failed() ? Status::failed : Status::walked;
    }

private:
    Status entry(int fd, const struct stat& holder, const std::string& name, const struct stat& item, int depth) {
        // A folder is shown to the visitor before its contents, and the item looked at here
        // becomes the holder of those contents.
        if (!visit_({fd, holder, name, relative_, item})) return Status::stopped;
        if (!S_ISDIR(item.st_mode)) return Status::walked;
        return enter(fd, name, item, depth,
                     [&](int inner, const struct stat& self, int innerDepth) { return folder(inner, self, innerDepth); });
    }

    const TreeRemover::Hooks& hooks_;
    const HeldWalk::Visit& visit_;
    std::string relative_;
};

class Count {
public:
    Count(const TreeRemover::Hooks& hooks, std::size_t limit) : hooks_(hooks), limit_(limit) {}

    Status folder(int fd, int depth) {
        HeldFolder::Listing listing(fd);
        while (const char* name = listing.next()) {
            if (hooks_.shouldContinue && !hooks_.shouldContinue()) return Status::interrupted;
            // With a limit of 10, ten entries still give walked; the eleventh makes the count 11
            // and stops.
            if (++entries_ > limit_) return Status::stopped;
            const unsigned char kind = listing.listedKind();
            // Some file systems list no kind, so those entries need a look of their own. A listed
            // folder is looked at too, because openSeen compares what it opens with that look.
            if (kind == DT_DIR || kind == DT_UNKNOWN) {
                struct stat item {};
                if (::fstatat(fd, name, &item, AT_SYMLINK_NOFOLLOW) != 0) return Status::failed;
                const Status status =
                    S_ISDIR(item.st_mode)
                        ? enter(fd, name, item, depth, [&](int inner, const struct stat&, int innerDepth) {
                              return folder(inner, innerDepth);
                          })
                        : Status::walked;
                if (status != Status::walked) return status;
            }
            if (hooks_.progressed) hooks_.progressed();
        }
        return listing.failed() ? Status::failed : Status::walked;
    }

    std::size_t entries() const { return entries_; }

private:
    const TreeRemover::Hooks& hooks_;
    const std::size_t limit_;
    std::size_t entries_ = 0;
};

}  // namespace

HeldWalk::Status HeldWalk::walk(int folder, const TreeRemover::Hooks& hooks, const Visit& visit) {
    struct stat self {};
    if (::fstat(folder, &self) != 0 || !S_ISDIR(self.st_mode)) return Status::failed;
    return Walk(hooks, visit).folder(folder, self, 1);
}

HeldWalk::Status HeldWalk::count(int folder, const TreeRemover::Hooks& hooks, std::size_t limit, std::size_t& entries) {
    Count count(hooks, limit);
    const Status status = count.folder(folder, 1);
    // Set whatever the status, so after a failure it holds the entries counted until then.
    entries = count.entries();
    return status;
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
    // The empty name makes readlinkat read the link that is held instead of looking the name up
    // again.
    const ssize_t length = ::readlinkat(link.get(), "", target, sizeof target);
    // readlinkat cuts a long target without an error, so a result that fills the buffer may be
    // incomplete and is refused.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof target) return std::nullopt;
    return std::string(target, static_cast<std::size_t>(length));
}

}  // namespace platform
