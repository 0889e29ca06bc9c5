#include "App/Service/WiFi/KnownNetworksRequest.h"

#include <cctype>

#include "App/Service/WiFi/WIFIService.h"

namespace sweepora {

// The receiver of one request: it knows which load it answers.
class KnownNetworksRequest::Receiver final : public DeleteFilesProgressProtocol {
public:
    Receiver(std::weak_ptr<KnownNetworksRequest> owner, std::uint64_t number)
        : owner_(std::move(owner)), number_(number) {}

    void processed(const std::string&, std::int64_t, std::int64_t) override {}
    void finished(bool, const Folders& folders, std::int64_t) override {
        if (auto owner = owner_.lock()) owner->deliver(number_, historyFromAnswer(folders), "");
    }
    void installFail(const std::string& error, std::int64_t) override {
        if (auto owner = owner_.lock()) owner->deliver(number_, std::nullopt, error);
    }

private:
    std::weak_ptr<KnownNetworksRequest> owner_;
    std::uint64_t number_;
};

namespace {

// "a4:2b:b0:11:22:33": six pairs of hexadecimal digits.
bool isHardwareAddress(const std::string& text) {
    if (text.size() != 17) return false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool separator = at % 3 == 2;
        if (separator ? text[at] != ':' : !std::isxdigit(static_cast<unsigned char>(text[at]))) return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<KnownNetworksRequest> KnownNetworksRequest::make(Sender send) {
    if (!send)
        send = [](std::shared_ptr<DeleteFilesProgressProtocol> receiver) {
            WIFIService::getHistoryWIFI(std::move(receiver));
        };
    return std::shared_ptr<KnownNetworksRequest>(new KnownNetworksRequest(std::move(send)));
}

std::uint64_t KnownNetworksRequest::load(Answered answered) {
    std::uint64_t number = 0;
    {
        std::lock_guard lock(mutex_);
        number = ++latest_;
        waiting_[number] = std::move(answered);
    }
    send_(std::make_shared<Receiver>(weak_from_this(), number));
    return number;
}

std::uint64_t KnownNetworksRequest::latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

void KnownNetworksRequest::deliver(std::uint64_t number, std::optional<std::map<std::string, std::string>> historyWIFI,
                                   const std::string& failure) {
    Answered answered;
    {
        std::lock_guard lock(mutex_);
        const auto found = waiting_.find(number);
        if (found == waiting_.end()) return;
        if (number == latest_) answered = std::move(found->second);
        waiting_.erase(found);
    }
    if (answered) answered(std::move(historyWIFI), failure);
}

std::map<std::string, std::string> KnownNetworksRequest::historyFromAnswer(const Folders& folders) {
    struct Network {
        std::string ssid;
        std::string bssid;
        bool named = false;
    };
    std::map<std::int64_t, Network> byPosition;
    for (const auto& [key, positions] : folders) {
        if (positions.empty()) continue;
        Network& network = byPosition[positions.front()];
        if (isHardwareAddress(key)) {
            if (network.bssid.empty()) network.bssid = key;
        } else if (!key.empty() && !network.named) {
            network.ssid = key;
            network.named = true;
        }
    }
    std::map<std::string, std::string> history;
    for (const auto& [position, network] : byPosition)
        if (network.named) history.emplace(network.ssid, network.bssid);
    return history;
}

}  // namespace sweepora
