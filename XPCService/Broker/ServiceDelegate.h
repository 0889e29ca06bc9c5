#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/XPC/Listener.h"
#include "Platform/XPC/PeerCheck.h"
#include "XPCService/Broker/XPCService.h"

namespace sweepora {

/// Accepts the application connection of the broker: only from the process that started the
/// broker, running the application of the broker's bundle as the same user. Linux has no service
/// manager that starts a bundle's service on a connection and checks its client's code signature,
/// so the application starts the broker as its child on a socket pair, and the broker serves that
/// one connection and ends with it.
class ServiceDelegate : public platform::ListenerDelegate {
public:
    ServiceDelegate(platform::PeerRequirement requirement, std::int32_t parentPid, XPCService::Road road)
        : requirement_(std::move(requirement)), parentPid_(parentPid), road_(std::move(road)) {}

    /// The requirement for the broker's own bundle and user.
    static platform::PeerRequirement standardRequirement();

    /// Offers the connection on `socket` (the broker's end of the pair); false when refused.
    bool acceptInherited(int socket, platform::Connection::Handler invalidated);

    bool shouldAcceptNewConnection(const std::shared_ptr<platform::Connection>& connection) override;

    /// The entry of the executable.
    static int main(int argc, char** argv);

private:
    const platform::PeerRequirement requirement_;
    const std::int32_t parentPid_;
    const XPCService::Road road_;
};

}  // namespace sweepora
