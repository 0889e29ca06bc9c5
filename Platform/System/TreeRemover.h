#pragma once

#include "Platform/System/SeenEntries.h"

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace platform {

class RootGate;

/// What guards a removal or a walk that prepares one (TreeRemover::Hooks): each member may be empty.
struct RemovalHooks {
    /// Asked before each unlink or each entry walked; false stops the removal or the walk.
    std::function<bool()> shouldContinue;
    /// Called after each item removed, for watchdogs that guard progress.
    std::function<void()> removedOne;
    /// Called as a walk that removes nothing moves on (an entry looked at, a MiB read), for the
    /// same watchdogs.
    std::function<void()> progressed = {};
    /// Set when root removes for a user, to the gate of that user's request (RootGate): an entry
    /// of another person's account then stays, with the folders holding it, however it came there.
    /// Null: the process removes for itself, under a gate of its own.
    const RootGate* gate = nullptr;
};

/// Removes a file or a whole folder tree the way a careful `rm -r` does: every step is relative to
/// an open folder descriptor and no symbolic link is ever followed, neither the last component of
/// the path nor anything inside the tree (a link is removed as a link). A folder swapped for a link
/// while the removal runs is refused, so it cannot redirect the removal outside the tree.
/// A folder on another mount (a mounted file system or a bind mount) is not entered, and a tree
/// deeper than `maxDepth` levels is not entered below that depth: both leave the removal `failed`.
/// The path must be absolute; the folders above its last component are opened by SafePath, so a
/// link on the way that anyone but us could have placed refuses the removal (`failed`).
class TreeRemover {
public:
    enum class Status {
        removed,      ///< the item and everything below it are gone
        missing,      ///< nothing was at the path
        failed,       ///< something could not be removed; what was removed stays removed
        interrupted,  ///< `shouldContinue` answered false before the removal ended
        keptUnseen,   ///< `removeSeen` only: what was not seen stays, with the folders holding it
        keptOthers,   ///< with a requester: another person's entry stays, with the folders holding it
        keptOpen,     ///< a folder another account may change stays whole, with the folders holding it
    };

    using Hooks = RemovalHooks;

    /// Each level down holds its folder open (two descriptors while it is listed): the bound keeps a
    /// walk or removal well under the usual limit of 1,024 descriptors, and its stack small, far
    /// below any tree a program or a person keeps.
    static constexpr int maxDepth = 256;

    /// Removes the item at `path`. A relative path, and "/", "." and ".." as last component, are
    /// refused (`failed`).
    static Status remove(const std::string& path, const Hooks& hooks = {});
    /// Removes everything in the open folder `folder`, which stays, by the same rules (`missing`
    /// never: an empty folder is `removed`). A folder of the tree, `folder` included, that another
    /// account than root and the remover may add entries to or rename entries in (RootGate) is not
    /// emptied: nothing recorded what it held, and anyone may have put anything there (`keptOpen`). When it answers `failed`, errno holds the reason of the
    /// first step that failed.
    static Status removeContents(int folder, const Hooks& hooks = {});
    /// Removes from the open `folder` only the entries a walk of it recorded in `seen` (sealed),
    /// entering only the folders it recorded, by the same rules and reading each listing a little at
    /// a time; anything else stays, and so do the folders holding it (`keptUnseen`).
    static Status removeSeen(int folder, const SeenEntries& seen, const Hooks& hooks = {});
};

}  // namespace platform
