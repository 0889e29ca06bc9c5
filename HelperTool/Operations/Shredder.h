#pragma once

#include "HelperTool/Operations/GuardedRun.h"
#include "HelperTool/Operations/ProgressSink.h"

#include <cstdint>
#include <memory>

namespace platform {
class RootGate;
}

namespace sweepora {

/// Shreds the files of a shredder request with root's rights, in ascending key order, under a
/// countdown that guards progress: each file is overwritten in place with random data, synced and
/// removed. Each entry carries what the listing saw of its file (a delete entry's form: its
/// integers, a -1, the identity) and shreds only that file, and none of a person other than the
/// requester. Each entry is answered with [its first integer, result code]: `success`, `shredFail`
/// (refused or not overwritten; a refused file is left untouched; so is an entry without an
/// identity), `changed` (not the file listed), `anotherUsers` (another person's) or `deleteFailed`
/// (overwritten but not removed). Every file passes `gate`, the request's, made for its requester.
class Shredder {
public:
    explicit Shredder(RunLimits limits) : limits_(std::move(limits)) {}

    /// Returns when every entry is handled or the run was cut short; `progress` may be null.
    void shred(const Folders& folder, std::shared_ptr<ProgressSink> progress, std::int64_t moduleIndex,
               const platform::RootGate& gate) const;

private:
    RunLimits limits_;
};

}  // namespace sweepora
