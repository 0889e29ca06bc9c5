#pragma once

#include "Platform/Foundation/ItemIdentity.h"
#include "Platform/System/SafePath.h"
#include "Platform/System/TreeRemover.h"

#include <functional>
#include <string>

namespace platform {

/// Removes what a scan found only while it is still what the scan saw, acting on the very item it
/// checked: the folder holding it is opened from "/" by SafePath (no link another user could have
/// placed is followed; once for a run of entries in one folder, given their `parents`), the name is looked up in that descriptor and compared with the scanned
/// identity, and the item is removed from that descriptor. A folder is opened once, without
/// following a link, must be the folder scanned (device, inode and birth time), and is emptied from that
/// descriptor (TreeRemover, which follows no link inside) before its own name goes. A folder with a
/// judge loses only the entries its judge saw: whatever came into it since stays, and the folder
/// with it (`changed`). An item with no identity recorded is taken as it is, a link removed as a link.
/// Every entry passes RootGate as it is acted on: root removing for a user (the hooks' `gate`)
/// keeps another person's entries at every depth (`othersKept`; another person's item is refused
/// before anything in it is read), and a folder with no judge keeps whole every folder of it that
/// another account may change (`othersCanChange`), as nobody recorded what those held. A folder is
/// held open from its check on. Where another account may rename entries in the folder holding the
/// item, the item is held open just before its name goes, its name is removed only while it names
/// the item held, and the held item tells after that whether it went: when another one went in its
/// place (names exchanged meanwhile), the answer is `changed`. Elsewhere only root and the remover
/// could exchange the name between its check and its removal.
class ScannedRemoval {
public:
    enum class Status {
        asScanned,     ///< `check` only: still the item the scan saw
        removed,       ///< `remove` only: it and everything in it are gone
        missing,       ///< nothing is at its name
        changed,       ///< another item at its name, another length, or contents the judge refused
        linkOnTheWay,  ///< a folder on its way is now a link someone else could have placed
        refused,       ///< the rights were wanting (EACCES, EPERM); what went stays gone
        failed,        ///< anything else; what went stays gone
        interrupted,   ///< the hooks stopped it; what went stays gone
        tooLarge,      ///< a judged folder holds more entries than one check may record
        othersKept,    ///< it, or an entry in it, is another person's and stays, with the folders holding it
        othersCanChange,  ///< a folder of it another account may change stays, unemptied (RootGate)
    };
    /// Judges a scanned folder, open, before anything in it is removed (whether a copy's contents
    /// are still those of its original, say), under the removal's hooks, and records in `seen`
    /// every entry it saw; it answers `asScanned` with `seen` sealed, or why not. With a judge, only
    /// a folder is as scanned. Called on the caller's thread.
    using FolderJudge = std::function<Status(int folder, const TreeRemover::Hooks& hooks, SeenEntries& seen)>;

    /// Whether the item at the absolute `path` is still the one `scanned` names (and the judge's).
    static Status check(const std::string& path, const ItemIdentity& scanned, const FolderJudge& judge = {},
                        const TreeRemover::Hooks& hooks = {});
    /// Removes it when it is; `hooks` as TreeRemover's, for the folder's contents. `parents` keeps the
    /// folder it was in for the next entry of a run (none: it is opened for this one alone).
    static Status remove(const std::string& path, const ItemIdentity& scanned, const FolderJudge& judge = {},
                         const TreeRemover::Hooks& hooks = {}, SafePath::Parents* parents = nullptr);
};

}  // namespace platform
