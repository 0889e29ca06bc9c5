#include "Platform/System/TreeRemover.h"

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/System/HeldFolder.h"
#include "Platform/System/HeldLinks.h"
#include "Platform/System/RootGate.h"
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

// What a folder's removal came to from that of one more entry: a failure tells most, then a folder
// others may change kept, then another person's entry, then one unseen.
Status worse(Status so, Status entry) {
    const auto rank = [](Status status) {
        switch (status) {
            case Status::failed:
                return 4;
            case Status::keptOpen:
                return 3;
            case Status::keptOthers:
                return 2;
            case Status::keptUnseen:
                return 1;
            default:
                return 0;
        }
    };
    return rank(entry) > rank(so) ? entry : so;
}

class Removal {
public:
    explicit Removal(const TreeRemover::Hooks& hooks, const SeenEntries* seen = nullptr)
        : hooks_(hooks), seen_(seen), gate_(hooks.gate ? *hooks.gate : ownGate_) {}

    // `holder`, what `parentFd` is, only when removing what was seen.
    Status removeEntry(int parentFd, const std::string& name, int depth = 0, const struct stat* holder = nullptr) {
        struct stat st {};
        if (::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? Status::missing : failure();
        // A name of a file another of whose names this removal took: its change time moved with it.
        const struct stat asSeen = seen_ ? links_.asSeen(st) : st;
        const SeenEntries::Met met = seen_ ? seen_->met(*holder, asSeen) : SeenEntries::Met::asSeen;
        if (met == SeenEntries::Met::unseen) return Status::keptUnseen;
        // Only root gives an entry another owner; one put at the name after this look was put there
        // by a writer of the folder, who could remove it himself.
        if (gate_.entry(st) == RootGate::Verdict::anotherPersons) return Status::keptOthers;
        if (S_ISDIR(st.st_mode)) {
            Status inner = removeContents(parentFd, name, st, depth + 1);
            if (inner != Status::removed) return inner;
            // A folder changed since the walk may be another made under a freed number.
            if (met == SeenEntries::Met::folderChanged) return Status::keptUnseen;
        }
        if (!mayGoOn()) return Status::interrupted;
        const bool linked = seen_ && !S_ISDIR(st.st_mode);
        if (linked && !links_.holdBeforeUnlinking(parentFd, name, st, asSeen, seen_->namesMet(st)))
            return Status::keptUnseen;
        if (::unlinkat(parentFd, name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) != 0) return failure();
        if (linked) links_.unlinked(st);
        if (hooks_.removedOne) hooks_.removedOne();
        return Status::removed;
    }

    // Everything in the open folder `dirFd`, checked by the caller, at `depth`. Without a record of
    // what was seen in it, only while nobody but root and the person could have put anything there.
    Status removeAllIn(int dirFd, int depth) {
        if (seen_) return removeSeenIn(dirFd, depth);
        struct stat folder {};
        if (::fstat(dirFd, &folder) != 0) return failure();
        if (gate_.folder(dirFd, folder) != RootGate::Verdict::admitted) return Status::keptOpen;
        // All names are read before any is removed: removing while reading may skip entries.
        std::optional<std::vector<std::string>> names = SafePath::entryNames(dirFd);
        if (!names) return failure();
        Status status = Status::removed;
        for (const std::string& child : *names) {
            Status childStatus = removeEntry(dirFd, child, depth);
            if (childStatus == Status::interrupted) return childStatus;
            status = worse(status, childStatus);
        }
        return status;
    }

    // Removing while reading returns every other entry once; only what was seen is taken, so a
    // listing grown since costs no more than its buffer.
    Status removeSeenIn(int dirFd, int depth) {
        struct stat holder {};
        if (::fstat(dirFd, &holder) != 0) return failure();
        HeldFolder::Listing listing(dirFd);
        Status status = Status::removed;
        while (const char* child = listing.next()) {
            const Status childStatus = removeEntry(dirFd, child, depth, &holder);
            if (childStatus == Status::interrupted) return childStatus;
            status = worse(status, childStatus);
        }
        return listing.failed() ? failure() : status;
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
        // Another folder now, or another mount: neither is this tree's.
        const FileDescriptor dirFd = HeldFolder::openSeen(parentFd, name, seen);
        if (!dirFd.isOpen()) return failure();
        return removeAllIn(dirFd.get(), depth);
    }

    const TreeRemover::Hooks& hooks_;
    const SeenEntries* seen_;
    const RootGate ownGate_{std::nullopt};  // when the hooks bring none
    const RootGate& gate_;
    HeldLinks links_;  // when removing what was seen
    int firstError_ = 0;
};

Status emptied(int folder, const TreeRemover::Hooks& hooks, const SeenEntries* seen) {
    Removal removal(hooks, seen);
    const Status status = removal.removeAllIn(folder, 1);
    if (status == Status::failed) errno = removal.firstError();
    return status;
}

}  // namespace

TreeRemover::Status TreeRemover::remove(const std::string& path, const Hooks& hooks) {
    std::optional<SafePath::Parent> parent = SafePath::openParent(path);
    if (!parent) return errno == ENOENT ? Status::missing : Status::failed;
    return Removal(hooks).removeEntry(parent->folder.get(), parent->name);
}

TreeRemover::Status TreeRemover::removeContents(int folder, const Hooks& hooks) { return emptied(folder, hooks, nullptr); }

TreeRemover::Status TreeRemover::removeSeen(int folder, const SeenEntries& seen, const Hooks& hooks) {
    return emptied(folder, hooks, &seen);
}

}  // namespace platform
