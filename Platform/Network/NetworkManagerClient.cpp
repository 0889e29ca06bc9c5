#include "Platform/Network/Wireless.h"

namespace platform {

namespace {

class NetworkManagerClient final : public WirelessClient {
public:
    WirelessState state() override { return WirelessState::noNetworkManager; }
    std::vector<std::string> interfaceNames() override { return {}; }
    std::optional<CWInterface> interfaceWithName(const std::string&) override { return std::nullopt; }
    std::optional<CWInterface> defaultInterface() override { return std::nullopt; }
    std::optional<std::vector<CWNetwork>> scanForNetworks(const std::string&) override { return std::nullopt; }
    JoinResult associate(const std::string&, const CWNetwork&, const std::string&) override {
        return {false, "NetworkManager is not running."};
    }
    std::optional<std::string> savedPassword(const std::string&) override { return std::nullopt; }
};

}  // namespace

std::shared_ptr<WirelessClient> makeNetworkManagerClient() { return std::make_shared<NetworkManagerClient>(); }

}  // namespace platform
