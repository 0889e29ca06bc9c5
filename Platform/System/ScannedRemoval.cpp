#include "Platform/System/ScannedRemoval.h"

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/System/RootGate.h"
#include "Platform/System/SafePath.h"
#include "Platform/System/TreeRemover.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <optional>

namespace platform {
namespace {

using Status = ScannedRemoval::Status;

Status statusOf(int error) {
    switch (error) {
        case ENOENT:
            return Status::missing;
        case ELOOP:
            return Status::linkOnTheWay;
        case ENOTDIR:
            return Status::changed;
        case EACCES:
        case EPERM:
            return Status::refused;
        default:
            return Status::failed;
    }
}

bool sameItem(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The scanned item held: the folder it is in (kept by the caller's parents), its name there, what it
// was there and, once opened, the item itself (a folder open for reading, anything else by O_PATH).
struct Held {
    int parent = -1;
    std::string name;
    struct stat item {};
    FileDescriptor self;
    bool isFolder = false;
    bool judged = false;
    SeenEntries seen;  // what the judge saw in the folder
};

// Opens the item at the held name and checks that it is the one looked at.
Status openItself(Held& held) {
    held.self =
        FileDescriptor(::openat(held.parent, held.name.c_str(),
                                (held.isFolder ? O_RDONLY | O_DIRECTORY : O_PATH) | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    struct stat opened {};
    if (!held.self.isOpen())
        return errno == ELOOP || errno == ENOTDIR ? Status::changed : statusOf(errno);  // a link now, at the name itself
    if (::fstat(held.self.get(), &opened) != 0) return Status::failed;
    return sameItem(opened, held.item) ? Status::asScanned : Status::changed;
}

Status hold(const std::string& path, const ItemIdentity& scanned, const ScannedRemoval::FolderJudge& judge,
            const TreeRemover::Hooks& hooks, SafePath::Parents& parents, Held& held) {
    std::optional<SafePath::Parents::Held> parent = parents.open(path);
    if (!parent) return statusOf(errno);
    held.parent = parent->folder;
    held.name = std::move(parent->name);
    if (::fstatat(held.parent, held.name.c_str(), &held.item, AT_SYMLINK_NOFOLLOW) != 0) return statusOf(errno);
    // Another person's item is refused before anything in it is read.
    const RootGate own(std::nullopt);
    switch ((hooks.gate ? *hooks.gate : own).item(held.item, scanned)) {
        case RootGate::Verdict::changed:
            return Status::changed;
        case RootGate::Verdict::anotherPersons:
            return Status::othersKept;
        default:
            break;
    }
    held.isFolder = S_ISDIR(held.item.st_mode);
    if (!held.isFolder) return judge ? Status::changed : Status::asScanned;
    if (const Status opened = openItself(held); opened != Status::asScanned) return opened;
    // A folder made again under the scanned one's freed number is told by its birth, which no stat holds.
    if (scanned.isRecorded() && !scanned.isMetBy(ItemIdentity::of(held.self.get()))) return Status::changed;
    if (!judge) return Status::asScanned;
    held.judged = true;
    return judge(held.self.get(), hooks, held.seen);
}

// Whether anyone but root and the remover could rename what the held folder holds: none could
// exchange the item's name for another's between its check and its removal.
bool othersMayRename(const Held& held, const TreeRemover::Hooks& hooks) {
    struct stat folder {};
    if (::fstat(held.parent, &folder) != 0) return true;
    const uid_t remover = hooks.gate ? hooks.gate->person() : ::geteuid();
    if (folder.st_uid != remover && folder.st_uid != 0) return true;
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (folder.st_mode & S_ISVTX) == 0;
}

// Whether the item held went with its name: its links are fewer than `before`. A held item that can
// no longer be looked at (a network file system's, whose server forgot it) went too. Asked only
// where another could have exchanged the names, since a network file system keeps an unlinked file
// that is held open under another name, its links untouched.
bool wentAsHeld(const Held& held, nlink_t before) {
    struct stat now {};
    return ::fstat(held.self.get(), &now) != 0 || now.st_nlink < before;
}

}  // namespace

ScannedRemoval::Status ScannedRemoval::check(const std::string& path, const ItemIdentity& scanned,
                                             const FolderJudge& judge, const TreeRemover::Hooks& hooks) {
    Held held;
    SafePath::Parents parents;
    return hold(path, scanned, judge, hooks, parents, held);
}

ScannedRemoval::Status ScannedRemoval::remove(const std::string& path, const ItemIdentity& scanned,
                                              const FolderJudge& judge, const TreeRemover::Hooks& hooks,
                                              SafePath::Parents* parents) {
    Held held;
    SafePath::Parents ownParents;
    if (const Status found = hold(path, scanned, judge, hooks, parents ? *parents : ownParents, held);
        found != Status::asScanned)
        return found;
    if (held.isFolder) {
        switch (held.judged ? TreeRemover::removeSeen(held.self.get(), held.seen, hooks)
                            : TreeRemover::removeContents(held.self.get(), hooks)) {
            case TreeRemover::Status::removed:
                break;
            case TreeRemover::Status::interrupted:
                return Status::interrupted;
            case TreeRemover::Status::keptUnseen:
                return Status::changed;
            case TreeRemover::Status::keptOthers:
                return Status::othersKept;
            case TreeRemover::Status::keptOpen:
                return Status::othersCanChange;
            default:
                return errno == EACCES || errno == EPERM ? Status::refused : Status::failed;
        }
        // Emptied: only an empty folder put at its name meanwhile could go in its place.
        struct stat now {};
        if (::fstatat(held.parent, held.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return statusOf(errno);
        if (!sameItem(now, held.item)) return Status::changed;
    }
    if (hooks.shouldContinue && !hooks.shouldContinue()) return Status::interrupted;
    const bool exchangeable = othersMayRename(held, hooks);
    // A file is held only where another could exchange its name: elsewhere its name is all there is to it.
    if (exchangeable && !held.isFolder)
        if (const Status opened = openItself(held); opened != Status::asScanned) return opened;
    struct stat before {};
    if (exchangeable && ::fstat(held.self.get(), &before) != 0) return Status::failed;
    // unlinkat goes by name: only one who may write the held folder could put another item at it
    // after the check, an item he could remove himself (a sticky folder lets him move only his own).
    if (::unlinkat(held.parent, held.name.c_str(), held.isFolder ? AT_REMOVEDIR : 0) != 0) return statusOf(errno);
    if (hooks.removedOne) hooks.removedOne();
    // What went is not what was checked when the held item kept its links: the names were exchanged.
    return !exchangeable || wentAsHeld(held, before.st_nlink) ? Status::removed : Status::changed;
}

}  // namespace platform
