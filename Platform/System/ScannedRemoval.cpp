#include "Platform/System/ScannedRemoval.h"

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/System/SafePath.h"
#include "Platform/System/TreeRemover.h"

#include <fcntl.h>
#include <sys/stat.h>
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

bool isAsScanned(const struct stat& now, const ItemIdentity& scanned) {
    return !scanned.isRecorded() || ItemIdentity::of(now) == scanned;
}

// The scanned item held open: the folder it is in, its name there, what it was there and, for a
// folder, the folder itself.
struct Held {
    FileDescriptor parent;
    std::string name;
    struct stat item {};
    FileDescriptor folder;
    bool judged = false;
    SeenEntries seen;  // what the judge saw in the folder
};

Status hold(const std::string& path, const ItemIdentity& scanned, const ScannedRemoval::FolderJudge& judge,
            const TreeRemover::Hooks& hooks, Held& held) {
    std::optional<SafePath::Parent> parent = SafePath::openParent(path);
    if (!parent) return statusOf(errno);
    held.parent = std::move(parent->folder);
    held.name = std::move(parent->name);
    if (::fstatat(held.parent.get(), held.name.c_str(), &held.item, AT_SYMLINK_NOFOLLOW) != 0) return statusOf(errno);
    if (!isAsScanned(held.item, scanned)) return Status::changed;
    if (!S_ISDIR(held.item.st_mode)) return judge ? Status::changed : Status::asScanned;
    held.folder = FileDescriptor(
        ::openat(held.parent.get(), held.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    struct stat opened {};
    if (!held.folder.isOpen())
        return errno == ELOOP || errno == ENOTDIR ? Status::changed : statusOf(errno);  // a link now, at the name itself
    if (::fstat(held.folder.get(), &opened) != 0) return Status::failed;
    if (!sameItem(opened, held.item)) return Status::changed;
    if (!judge) return Status::asScanned;
    held.judged = true;
    return judge(held.folder.get(), hooks, held.seen);
}

}  // namespace

ScannedRemoval::Status ScannedRemoval::check(const std::string& path, const ItemIdentity& scanned,
                                             const FolderJudge& judge, const TreeRemover::Hooks& hooks) {
    Held held;
    return hold(path, scanned, judge, hooks, held);
}

ScannedRemoval::Status ScannedRemoval::remove(const std::string& path, const ItemIdentity& scanned,
                                              const FolderJudge& judge, const TreeRemover::Hooks& hooks) {
    Held held;
    if (const Status found = hold(path, scanned, judge, hooks, held); found != Status::asScanned) return found;
    const bool isFolder = held.folder.isOpen();
    if (isFolder) {
        switch (held.judged ? TreeRemover::removeSeen(held.folder.get(), held.seen, hooks)
                            : TreeRemover::removeContents(held.folder.get(), hooks)) {
            case TreeRemover::Status::removed:
                break;
            case TreeRemover::Status::interrupted:
                return Status::interrupted;
            case TreeRemover::Status::keptUnseen:
                return Status::changed;
            default:
                return errno == EACCES || errno == EPERM ? Status::refused : Status::failed;
        }
        // Emptied: only an empty folder put at its name meanwhile could go in its place.
        struct stat now {};
        if (::fstatat(held.parent.get(), held.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return statusOf(errno);
        if (!sameItem(now, held.item)) return Status::changed;
    }
    if (hooks.shouldContinue && !hooks.shouldContinue()) return Status::interrupted;
    // unlinkat goes by name: only one who may write the held folder could put another item at it
    // after the check, an item he could remove himself (a sticky folder lets him move only his own).
    if (::unlinkat(held.parent.get(), held.name.c_str(), isFolder ? AT_REMOVEDIR : 0) != 0) return statusOf(errno);
    if (hooks.removedOne) hooks.removedOne();
    return Status::removed;
}

}  // namespace platform
