#pragma once

#include "Platform/System/Digest.h"
#include "Platform/System/TreeRemover.h"

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>

namespace platform {

/// Walks a held folder one name at a time, each from the descriptor of the folder holding it: an
/// entry is looked at (no link followed) before anything opens it, a folder is entered only when
/// what opened (O_NOFOLLOW) is the folder looked at and lies on the same mount, and each listing is
/// read a little at a time rather than held. The walk itself opens folders alone; a visitor reads a
/// regular file or a link through `openFile` and `linkTarget`, which open only what was looked at.
/// Before each entry it asks the hooks' `shouldContinue` (false: `interrupted`) and after each it
/// calls their `progressed`.
class HeldWalk {
public:
    enum class Status {
        walked,       ///< every entry was visited
        stopped,      ///< the visitor answered false
        failed,       ///< a listing or an entry could not be read, a folder changed, lay on another mount or too deep
        interrupted,  ///< `shouldContinue` answered false
    };
    struct Entry {
        int folder;                   ///< the descriptor of the folder holding it
        const struct stat& holder;    ///< that folder as opened
        const std::string& name;
        const std::string& relative;  ///< its path below the walked folder
        const struct stat& item;      ///< what it was when looked at
    };
    /// False stops the walk; a folder's own entries are visited after it.
    using Visit = std::function<bool(const Entry&)>;

    static Status walk(int folder, const TreeRemover::Hooks& hooks, const Visit& visit);
    /// Counts the entries below `folder` from its listings, looking only at the folders they tell
    /// (and at entries of a kind they do not tell), and entering those as `walk` does; `stopped`
    /// once past `limit`.
    static Status count(int folder, const TreeRemover::Hooks& hooks, std::size_t limit, std::size_t& entries);

    /// The regular file `entry` names, open for reading only while it is the file looked at (its
    /// length and times included); a FIFO or device put in its place is opened without blocking
    /// and let go unread.
    static std::optional<HeldFile> openFile(const Entry& entry);
    /// The target of the link `entry` names, while it is the link looked at.
    static std::optional<std::string> linkTarget(const Entry& entry);
};

}  // namespace platform
