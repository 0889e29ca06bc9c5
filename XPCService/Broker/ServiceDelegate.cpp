/*
 * Starts the broker process and admits its one client. main either performs the privileged
 * installation and exits, or takes the inherited socket, has acceptInherited check the peer, and
 * runs the main queue until the connection is invalidated. An admitted connection gets an
 * XPCService as its exported object, which handles the requests from then on.
 */
#include "XPCService/Broker/ServiceDelegate.h"

#include <iostream>
#include <string_view>

#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/ServiceManagement/ServiceLauncher.h"
#include "Platform/System/SystemLog.h"
#include "Shared/Messages/DeleteFilesProgressProtocol.h"

namespace sweepora {

platform::PeerRequirement ServiceDelegate::standardRequirement() {
    platform::PeerRequirement requirement;
    requirement.allowedUids = {platform::ServiceLauncher::userId()};
    // Empty when the application has no executable to name; acceptInherited refuses the client in
    // that case rather than checking it without a path.
    requirement.executablePath = HelperClient::applicationExecutable(*platform::Bundle::mainBundle());
    return requirement;
}

bool ServiceDelegate::acceptInherited(int socket, platform::Connection::Handler invalidated) {
    platform::PeerInfo peer;
    auto why = platform::PeerCheck::refusal(socket, requirement_, &peer);
    // The first reason found is kept, so the process id is compared only for a peer that already
    // met the requirement.
    if (why.empty() && peer.pid != parentPid_) why = "not the parent process";
    // Adopted even when a reason to refuse is known, so a refusal also ends the socket through the
    // connection's invalidate().
    auto connection = platform::Connection::adopt(socket);
    connection->setInvalidationHandler(std::move(invalidated));
    if (!why.empty() || requirement_.executablePath.empty()) {
        SWEEPORA_SYSLOG(notice, "broker client refused: " + (why.empty() ? "no application" : why));
        connection->invalidate();
        return false;
    }
    connection->setPeerRequirement(requirement_);
    if (shouldAcceptNewConnection(connection)) return true;
    connection->invalidate();
    return false;
}

bool ServiceDelegate::shouldAcceptNewConnection(const std::shared_ptr<platform::Connection>& connection) {
    connection->setRemoteObjectInterface(DeleteFilesProgressProtocol::interface());
    connection->setExportedInterface(XPCServiceProtocol::interface());
    connection->setExportedObject(XPCServiceProtocol::exportObject(XPCService::make(connection, road_)));
    // Comes last: messages can be delivered once the connection is resumed, and they need the
    // interfaces and the exported object in place.
    connection->resume();
    return true;
}

int ServiceDelegate::main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--install-helper") {
        auto why = HelperClient::installAsRoot();
        if (!why.empty()) std::cerr << why << std::endl;
        return why.empty() ? 0 : 1;
    }
    int socket = platform::ServiceLauncher::takeInheritedSocket();
    if (socket < 0) {
        std::cerr << "not started by its application" << std::endl;
        return 1;
    }
    ServiceDelegate delegate(standardRequirement(), platform::ServiceLauncher::parentProcessId(), XPCService::Road::standard());
    // The broker lives as long as its application connection.
    if (!delegate.acceptInherited(socket, [] { platform::DispatchQueue::stopMain(); })) return 1;
    // Blocks until the invalidation handler above stops the queue; `delegate` stays alive on this
    // stack meanwhile.
    platform::DispatchQueue::runMain();
    return 0;
}

}  // namespace sweepora
