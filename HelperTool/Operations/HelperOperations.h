#pragma once

#include "HelperTool/Operations/KnownNetworks.h"
#include "HelperTool/Operations/NtfsSettings.h"
#include "HelperTool/Operations/ProgressSink.h"

#include "Platform/Dispatch/Clock.h"

#include <atomic>
#include <cstdint>
#include <functional>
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

/// What the requests of one connection share: the stop flag its own stop and start requests set
/// (another connection's never reach it), and whether its peer is still there.
struct ConnectionScope {
    std::atomic<bool> stopped{false};
    std::function<bool()> peerLeft;  ///< null: the peer is taken to stay
};

/// The helper's operations behind one entry point that routes a request by its operation code.
/// One object serves every connection; requests of different connections may run at once.
class HelperOperations {
public:
    explicit HelperOperations(HelperSettings settings = {}) : settings_(std::move(settings)) {}

    /// Runs the operation for `type` on the calling thread and returns when it is done. Unknown
    /// codes do nothing and answer nothing. `progress` may be null: the work is done all the same.
    /// What `requester` may read and own bounds the NTFS work and the trash listing. Stop and
    /// start set and clear the stop flag of `scope`, which its deletes and shreds read per entry;
    /// a delete, a shred and an NTFS copy end when the peer of `scope` leaves.
    void operation(const Folders& folders, const std::shared_ptr<ProgressSink>& progress, std::int64_t type,
                   std::int64_t moduleIndex, const Requester& requester, ConnectionScope& scope);

private:
    HelperSettings settings_;
};

}  // namespace sweepora
