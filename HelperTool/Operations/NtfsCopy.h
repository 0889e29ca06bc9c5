#pragma once

#include "HelperTool/Operations/NtfsSettings.h"
#include "HelperTool/Operations/ProgressSink.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace sweepora {

/// Copies one file onto the volume mounted at the NTFS mount point, with rsync.
class NtfsCopy {
public:
    struct Answer {
        bool result = false;
        /// One key with []: "Finish" (copied), "False" (not copied) or "Unkown" (output unreadable).
        Folders folders;
    };

    explicit NtfsCopy(NtfsSettings settings = NtfsSettings::standard()) : settings_(std::move(settings)) {}

    /// The file is the entry whose first integer is neither -2 nor -3 (the last such). It is
    /// copied only when it is an absolute path and a volume is mounted at the NTFS mount point; the
    /// copy counts as done when rsync exits with status 0 and reports 100%. rsync runs with the
    /// requester's rights, so a file that user cannot read is not copied. rsync is ended, and the
    /// copy answered "False", after the settings' copy timeout or once `peerLeft` answers true.
    Answer copy(const Folders& folder, const Requester& requester, std::function<bool()> peerLeft = {}) const;

    /// Sends `copy()`'s answer to `progress` (may be null: the file is copied all the same).
    void moveFileToNTFS(const Folders& folder, const Requester& requester, const std::shared_ptr<ProgressSink>& progress,
                        std::int64_t moduleIndex, std::function<bool()> peerLeft = {}) const;

private:
    NtfsSettings settings_;
};

}  // namespace sweepora
