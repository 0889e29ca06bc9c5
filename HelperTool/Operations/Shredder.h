#pragma once

#include "HelperTool/Operations/GuardedRun.h"
#include "HelperTool/Operations/ProgressSink.h"

#include <cstdint>
#include <memory>

namespace sweepora {

/// Shreds the files of a shredder request with root's rights, in ascending key order, under a
/// countdown that guards progress: each file is overwritten in place with random data, synced and
/// removed. Each entry is answered with [its first integer, result code]: `success`, `shredFail`
/// (refused or not overwritten; a refused file is left untouched) or `deleteFailed` (overwritten
/// but not removed).
class Shredder {
public:
    explicit Shredder(RunLimits limits) : limits_(std::move(limits)) {}

    /// Returns when every entry is handled or the run was cut short; `progress` may be null.
    void shred(const Folders& folder, std::shared_ptr<ProgressSink> progress, std::int64_t moduleIndex) const;

private:
    RunLimits limits_;
};

}  // namespace sweepora
