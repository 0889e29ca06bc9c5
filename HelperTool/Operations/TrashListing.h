#pragma once

#include "HelperTool/Operations/ProgressSink.h"

#include <cstdint>
#include <memory>

namespace sweepora {

/// Lists, with root's rights, every item below each requested folder (hidden items included, at
/// any depth, links listed and never entered). Each item answers [first integer of its folder's
/// request value]; a folder that cannot be read adds nothing.
class TrashListing {
public:
    static Folders list(const Folders& folder);

    /// Sends one answer, true with `list()`, to `progress` (may be null).
    static void getUSBTrashInfo(const Folders& folder, const std::shared_ptr<ProgressSink>& progress,
                                std::int64_t moduleIndex);
};

}  // namespace sweepora
