#pragma once

#include "HelperTool/Operations/GuardedRun.h"
#include "HelperTool/Operations/ProgressSink.h"

#include <cstdint>
#include <memory>

namespace platform {
class RootGate;
}

namespace sweepora {

/// Removes the entries of a delete request with root's rights, in ascending key order, under a
/// countdown that guards progress. Each entry is answered with [its first two indices, the third
/// when there are more, result code]; every removed entry is reported at once. Removal never
/// follows a symbolic link, neither the entry itself nor anything inside a removed folder. Each entry
/// must carry what a scan saw (its identity at least) and removes only that item (ScannedRemoval),
/// answering `changed` or `linkOnTheWay` when another stands there; one without an identity, or
/// malformed, is answered `deleteFailed` and nothing at its name is touched. A folder is walked
/// before anything in it goes and loses only what that walk saw, and an entry of a person other than
/// the requester stays at any depth, with the folders holding it (`anotherUsers`). Every entry passes
/// `gate`, the request's, made for its requester.
class PrivilegedDelete {
public:
    explicit PrivilegedDelete(RunLimits limits) : limits_(std::move(limits)) {}

    /// Returns when every entry is handled or the run was cut short; `progress` may be null.
    void deleteItems(const Folders& folder, std::shared_ptr<ProgressSink> progress, std::int64_t moduleIndex,
                     const platform::RootGate& gate) const;

private:
    RunLimits limits_;
};

}  // namespace sweepora
