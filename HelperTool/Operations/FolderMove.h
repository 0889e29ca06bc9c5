#pragma once

#include "HelperTool/Operations/ProgressSink.h"

#include <cstdint>
#include <memory>

namespace sweepora {

/// Switches maintenance items off and on by moving each between its folder F and the parking folder
/// beside it, "F Display". An item in a folder whose name holds " Display" goes back to the folder
/// named without it (which must exist); any other item goes into the parking folder, made when
/// missing. Runs without a countdown and ignores the stop flag.
class FolderMove {
public:
    struct Answer {
        bool result = true;
        /// A moved item under its new path with [first, second, 1]; an item not moved under its key
        /// with [first, second, 6].
        Folders folders;
    };

    /// Reports each moved item to `progress` (may be null); the caller sends the answer.
    static Answer move(const Folders& folder, const std::shared_ptr<ProgressSink>& progress,
                       std::int64_t moduleIndex);
};

}  // namespace sweepora
