#pragma once

#include "HelperTool/Operations/ProgressSink.h"

#include <cstdint>
#include <memory>

namespace platform {
class RootGate;
}

namespace sweepora {

/// Switches the requester's own autostart entries off and on: an entry "<A>/autostart/<name>.desktop"
/// is parked in "<A>/autostart Display" beside its folder (so the desktop no longer starts it) and
/// returned from there; the parking folder stays when its last entry goes back. Nothing else moves: the
/// entry must be a regular file of the requester's, in folders of the requester's (the folder above
/// too, where the parking folder is made), opened from "/" without following a link anyone but root
/// could have placed. Each entry carries what the application's listing saw of it (a delete entry's
/// form) and passes the request's `gate` as the move or copy takes it: still the file listed, in
/// folders where nobody but root and the requester may add or rename entries, so the name looked
/// at names the file moved; one sent without an identity stays. Every refusal answers alike, and no
/// size is read before the checks, so no answer tells anything of a path the requester could not
/// see. Runs without a countdown and ignores the stop flag.
class FolderMove {
public:
    struct Answer {
        bool result = true;
        /// A moved item under its new path with [first, second, 1] and the identities before and after
        /// the move (movedReplyValue); an item not moved under its key with [first, second, 6].
        Folders folders;
    };

    /// Reports each moved item to `progress` (may be null); the caller sends the answer.
    static Answer move(const Folders& folder, const std::shared_ptr<ProgressSink>& progress,
                       std::int64_t moduleIndex, const Requester& requester, const platform::RootGate& gate);
};

}  // namespace sweepora
