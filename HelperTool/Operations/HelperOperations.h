#pragma once

#include "HelperTool/Operations/KnownNetworks.h"
#include "HelperTool/Operations/NtfsSettings.h"
#include "HelperTool/Operations/ProgressSink.h"

#include "Platform/Dispatch/Clock.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace sweepora {

/// Everything the helper's operations read from outside, gathered so tests can point it at a
/// temporary world.
struct HelperSettings {
    std::int64_t outTime = 20;               ///< seconds without progress before a delete or shred is over time
    std::shared_ptr<platform::Clock> clock;  ///< times the countdowns (null: the default clock)
    NtfsSettings ntfs = NtfsSettings::standard();
    KnownNetworks::Sources networks = KnownNetworks::Sources::standard();
};

/// The helper's operations behind one entry point that routes a request by its operation code.
/// One object serves every connection; requests of different connections may run at once.
class HelperOperations {
public:
    explicit HelperOperations(HelperSettings settings = {}) : settings_(std::move(settings)) {}

    /// Runs the operation for `type` on the calling thread and returns when it is done. Unknown
    /// codes do nothing and answer nothing. `progress` may be null: the work is done all the same.
    /// What `requester` may read and own bounds the NTFS work and the trash listing.
    void operation(const Folders& folders, const std::shared_ptr<ProgressSink>& progress, std::int64_t type,
                   std::int64_t moduleIndex, const Requester& requester);

    /// Set by a stop request, cleared by a start request; running deletes and shreds read it per entry.
    bool isStopped() const { return stop_.load(); }

private:
    HelperSettings settings_;
    std::atomic<bool> stop_{false};
};

}  // namespace sweepora
