#pragma once

#include "HelperTool/Operations/ProgressSink.h"

#include <cstdint>
#include <memory>

namespace sweepora {

/// Clears the system's name-resolution cache with systemd-resolved's `resolvectl flush-caches`:
/// Linux has neither a directory-service cache tool nor a multicast DNS responder to signal, and
/// systemd-resolved holds its cache. It succeeds when the program exits with status 0 and writes
/// nothing to its standard output: resolvectl tells a failure on its error output and in its
/// status alone, so an empty output by itself would report a failed flush as done.
class DnsFlush {
public:
    struct Answer {
        bool result = false;
        /// Empty on success; otherwise one key with []: what the program printed (its output, else
        /// its error output), that it is not installed, or "Error" when neither is readable text.
        Folders folders;
    };

    static Answer flush();

    /// Sends `flush()`'s answer to `progress` (may be null: the cache is flushed all the same).
    static void flushDNS(const std::shared_ptr<ProgressSink>& progress, std::int64_t moduleIndex);
};

}  // namespace sweepora
