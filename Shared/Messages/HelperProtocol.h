#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/XPC/Endpoint.h"
#include "Platform/XPC/ExportedObject.h"
#include "Platform/XPC/Interface.h"
#include "Shared/Messages/DeleteFilesProgressProtocol.h"
#include "Shared/Messages/PrivilegedRequest.h"

namespace sweepora {

/// What the root helper exports. The request call takes a reply block, answered (empty) when the
/// operation has returned, so the broker can tell a request that is over from a helper that went
/// away.
class HelperProtocol {
public:
    static constexpr const char* connectWithEndpointMethod = "connectWithEndpointReply:";
    static constexpr const char* getVersionMethod = "getVersionWithReply:";
    static constexpr const char* uninstallMethod = "uninstall";
    static constexpr const char* exitWithCodeMethod = "exitWithCode:";
    static constexpr const char* operationMethod = "operationWithFolders:progress:type:moduleIndex:";

    virtual ~HelperProtocol() = default;
    virtual void connectWithEndpoint(std::function<void(const platform::Endpoint&)> reply) = 0;
    virtual void getVersion(std::function<void(const std::string&)> reply) = 0;
    virtual void uninstall() = 0;
    virtual void exitWithCode(std::int64_t code) = 0;
    /// Runs the operation for `requester` and calls `done` once it is over, from any thread;
    /// `progress` may be null.
    virtual void operation(const Folders& folders, std::shared_ptr<DeleteFilesProgressProtocol> progress,
                           std::int64_t type, std::int64_t moduleIndex, const Requester& requester,
                           std::function<void()> done) = 0;

    /// The progress receiver (argument 1 of the request) crosses as a proxy of
    /// DeleteFilesProgressProtocol.
    static std::shared_ptr<const platform::Interface> interface();
    /// An object that hands every call to `helper`. A request whose dictionary is not a map of
    /// integer lists, or whose connection has no known peer, is dropped unanswered; the requester
    /// is the peer of the connection the request came on.
    static std::shared_ptr<platform::ExportedObject> exportObject(std::shared_ptr<HelperProtocol> helper);
};

}  // namespace sweepora
