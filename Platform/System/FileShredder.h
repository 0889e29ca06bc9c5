#pragma once

#include "Platform/Foundation/ItemIdentity.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class RootGate;

/// Destroys one regular file: overwrites its bytes in place (the length is kept, nothing is
/// truncated first: truncating frees the old blocks with their contents, and the new bytes land
/// elsewhere) with random data from the system's generator (an unseeded rand() would write the same
/// bytes in every helper, for anyone to reproduce), syncs it to the device (closing alone leaves
/// them in the page cache), then
/// removes that same file. Symbolic links, files with several hard links and anything that is not
/// a regular file are refused before a byte is written (root would otherwise destroy whatever file
/// a link or a second name leads to, or hang on a FIFO), and so is a path that is relative or
/// leads through a link anyone but us could have placed (see SafePath). Bytes appended while it runs are overwritten too.
/// The file opened passes RootGate before a byte is written: it must be the file the listing saw,
/// and, for a requester, none of another person's.
class FileShredder {
public:
    static constexpr std::size_t blockSize = 1 << 20;

    enum class Status {
        shredded,      ///< overwritten, synced and removed
        refused,       ///< missing, not a plain regular file or not writable: left untouched
        changed,       ///< not the file the listing saw: left untouched
        othersKept,    ///< another person's file: left untouched
        writeFailed,   ///< a write or the sync failed: the file stays, partly overwritten
        interrupted,   ///< `shouldContinue` answered false: the file stays, partly overwritten
        removeFailed,  ///< overwritten and synced, but it could not be removed
    };

    struct Outcome {
        Status status = Status::refused;
        std::int64_t size = 0;  ///< the file's length in bytes, once it was opened
    };

    struct Hooks {
        /// Asked before each block; false stops the overwrite.
        std::function<bool()> shouldContinue;
        /// Called after each block written, for watchdogs that guard progress.
        std::function<void()> wroteBlock;
        /// Set when root shreds for a user, to the gate of that user's request (RootGate).
        const RootGate* gate = nullptr;
    };

    /// Shreds the file at `path` when it is the one `listed` names (unrecorded: any).
    static Outcome shred(const std::string& path, const ItemIdentity& listed, const Hooks& hooks);
};

}  // namespace platform
