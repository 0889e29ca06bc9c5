#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sweepora {

/// The identity of a WiFi connection as a NetworkManager keyfile stores it. Only the keys named
/// here are kept; secrets (the [wifi-security] and [802-1x] groups) are never read into it.
struct NetworkKeyfile {
    std::string uuid;
    std::string ssid;                 ///< empty when the file has none
    std::vector<std::string> bssids;  ///< the locked BSSID, then the ones seen

    /// The WiFi connection described by `text`, or nothing when it describes another kind.
    static std::optional<NetworkKeyfile> parse(const std::string& text);

    /// The BSSIDs per connection UUID of NetworkManager's seen-bssids state file.
    static std::vector<std::pair<std::string, std::vector<std::string>>> parseSeenBssids(
        const std::string& text);
};

}  // namespace sweepora
