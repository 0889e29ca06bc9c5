#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Shared/Messages/DeleteFilesProgressProtocol.h"

namespace sweepora {

// The known-network road of one screen. Each load sends its own request with a receiver of its
// own, so an answer is matched to the request it answers; the answer of a request that a later
// load replaced is dropped.
class KnownNetworksRequest : public std::enable_shared_from_this<KnownNetworksRequest> {
public:
    // SSID -> hardware address of each known network, or nothing with the helper's failure text.
    // Called once per load that is still the latest, on the road's queue (never the caller's).
    using Answered = std::function<void(std::optional<std::map<std::string, std::string>> historyWIFI,
                                        const std::string& failure)>;

    // Sends one request to the helper with its receiver; the road's own by default.
    using Sender = std::function<void(std::shared_ptr<DeleteFilesProgressProtocol> receiver)>;

    static std::shared_ptr<KnownNetworksRequest> make(Sender send = {});

    // Sends a new request; returns its number (1, 2, ...).
    std::uint64_t load(Answered answered);
    std::uint64_t latest() const;

    // The helper's answer (SSID and BSSID keys, each mapped to its network's position) reduced to
    // one hardware address per SSID: the first BSSID of the network, empty when it has none.
    static std::map<std::string, std::string> historyFromAnswer(const Folders& folders);

private:
    class Receiver;
    explicit KnownNetworksRequest(Sender send) : send_(std::move(send)) {}
    void deliver(std::uint64_t number, std::optional<std::map<std::string, std::string>> historyWIFI,
                 const std::string& failure);

    const Sender send_;
    mutable std::mutex mutex_;
    std::uint64_t latest_ = 0;
    std::map<std::uint64_t, Answered> waiting_;
};

}  // namespace sweepora
