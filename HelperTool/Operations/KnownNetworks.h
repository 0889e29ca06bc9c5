#pragma once

#include "HelperTool/Operations/ProgressSink.h"

#include <cstdint>
#include <memory>
#include <string>

namespace sweepora {

/// The WiFi networks this machine has joined, from NetworkManager's connection keyfiles (root-only
/// files): Linux keeps no airport preferences list, and NetworkManager's keyfiles are its record. Only names and base-station addresses leave this class; the keyfiles' secrets are never
/// kept, answered or logged.
class KnownNetworks {
public:
    struct Sources {
        std::string connectionsFolder;  ///< the keyfiles, one connection each
        std::string seenBssidsFile;     ///< NetworkManager's record of the BSSIDs seen per connection

        /// /etc/NetworkManager/system-connections and /var/lib/NetworkManager/seen-bssids, through
        /// the Locations redirect root.
        static Sources standard();
    };

    explicit KnownNetworks(Sources sources = Sources::standard()) : sources_(std::move(sources)) {}

    /// The n-th WiFi connection (keyfiles in name order, counted from 0) answers its SSID and each
    /// of its BSSIDs with [n]; a later key of the same text replaces an earlier one.
    Folders knownNetworks() const;

    /// Sends one answer, true with `knownNetworks()`, to `progress` (may be null).
    void getWIFIInfo(const std::shared_ptr<ProgressSink>& progress, std::int64_t moduleIndex) const;

private:
    Sources sources_;
};

}  // namespace sweepora
