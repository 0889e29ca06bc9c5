#pragma once

#include "Platform/Foundation/ItemIdentity.h"

#include <sys/types.h>

#include <map>
#include <optional>

struct stat;

namespace platform {

/// The one check every removal, overwrite or emptying passes just before it acts, on the entry as
/// the descriptor or held folder it acts through shows it. Root acting for a person (`requester`)
/// takes no entry of another person's account (LoginAccounts). An item a scan or listing named must
/// still be what it saw. A folder loses nothing no scan recorded where another account than root and
/// the person may add or rename entries in it (its owner, its group or others by its mode, a named
/// user or group by its ACL): whatever is in it may have been put there since by someone else. The
/// process's own removal (no requester) keeps the folder rule, with the process as the person.
/// One gate serves one request on one thread: what it learns of groups holds for all its entries.
class RootGate {
public:
    enum class Verdict {
        admitted,
        changed,          ///< not what the scan or listing saw
        anotherPersons,   ///< another person's entry
        othersCanChange,  ///< a folder another account may add entries to or rename entries in
    };

    explicit RootGate(std::optional<uid_t> requester);

    /// The requester, or the process itself for a removal of its own.
    uid_t person() const { return person_; }

    /// The item a scan or listing saw (`scanned`; an unrecorded one is any), as it is now.
    Verdict item(const struct stat& now, const ItemIdentity& scanned) const;
    /// An entry of a tree being removed, as it is just before its unlink.
    Verdict entry(const struct stat& now) const;
    /// The open folder `fd` (`now` its fstat), about to lose entries no scan recorded.
    Verdict folder(int fd, const struct stat& now) const;

private:
    bool isThePersonOrRoot(uid_t uid) const { return uid == 0 || uid == person_; }
    bool groupHoldsOthers(gid_t group) const;

    std::optional<uid_t> requester_;
    uid_t person_;
    mutable std::map<gid_t, bool> groups_;  // what groupHoldsOthers found
};

}  // namespace platform
