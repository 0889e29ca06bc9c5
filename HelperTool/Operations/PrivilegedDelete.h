#pragma once

#include "HelperTool/Operations/GuardedRun.h"
#include "HelperTool/Operations/ProgressSink.h"

#include <cstdint>
#include <memory>

namespace sweepora {

/// Removes the entries of a delete request with root's rights, in ascending key order, under a
/// countdown that guards progress. Each entry is answered with [its first two indices, the third
/// when there are more, result code]; every removed entry is reported at once. Removal never
/// follows a symbolic link, neither the entry itself nor anything inside a removed folder. An entry
/// carrying what a scan saw removes only that item (ScannedRemoval), answering `changed` or
/// `linkOnTheWay` when another stands there; a malformed one is answered `deleteFailed`.
class PrivilegedDelete {
public:
    explicit PrivilegedDelete(RunLimits limits) : limits_(std::move(limits)) {}

    /// Returns when every entry is handled or the run was cut short; `progress` may be null.
    void deleteItems(const Folders& folder, std::shared_ptr<ProgressSink> progress,
                     std::int64_t moduleIndex) const;

private:
    RunLimits limits_;
};

}  // namespace sweepora
