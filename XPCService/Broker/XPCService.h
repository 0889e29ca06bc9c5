#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/XPC/Connection.h"
#include "Shared/Messages/DeleteFilesProgressProtocol.h"
#include "Shared/Messages/XPCServiceProtocol.h"
#include "XPCService/Broker/HelperClient.h"

namespace sweepora {

/// The broker object of one application connection: installs the helper when it has no link to
/// it, relays each request on its own connection to the helper's endpoint and passes every
/// callback back to the application unchanged, with the request's id.
///
/// Every request ends with exactly one terminal callback (finished from the helper, or
/// installFail from here) unless its operation is one that is never answered, so a request the
/// helper could not be reached for is never left waiting. A request connection that closes after
/// the helper finished with it is a normal end: taken for a broken link, every finished request
/// would be followed by a failure and another installation.
class XPCService : public XPCServiceProtocol, public std::enable_shared_from_this<XPCService> {
public:
    /// How the helper is installed and reached; tests stand fakes in.
    struct Road {
        std::function<std::optional<HelperInstallError>(const std::optional<std::string>& prompt)> install =
            HelperClient::installWithPrompts;
        std::function<std::string()> ownIdentifier;            ///< the broker's CFBundleIdentifier
        /// Suspended connections to the installed helper; null when its socket is not root's.
        std::function<std::shared_ptr<platform::Connection>(const std::string& serviceName)> connectToService;
        std::function<std::shared_ptr<platform::Connection>(const platform::Endpoint& endpoint)> connectToEndpoint;
        std::function<void(const std::string& line)> standardOutput;
        static Road standard();
    };

    static std::shared_ptr<XPCService> make(std::weak_ptr<platform::Connection> appConnection, Road road = Road::standard());

    void bundledHelperVersion(std::function<void(const std::string&)> reply) override;
    void installHelperTool(std::function<void(const std::optional<ServiceError>&)> reply) override;
    void connect(std::int64_t moduleIndex, std::function<void(const std::optional<platform::Endpoint>&)> reply) override;
    void disconnect() override;
    void operation(const Folders& folders, std::int64_t type, std::int64_t moduleIndex, std::uint64_t requestId,
                   Done done) override;

    /// The helper's service name for a broker identifier and the product key it gives.
    struct Edition {
        std::string promptName;
        std::string serviceName;
    };
    static Edition edition(const std::string& ownIdentifier);

private:
    struct Request;

    XPCService(std::weak_ptr<platform::Connection> appConnection, Road road);
    std::shared_ptr<DeleteFilesProgressProtocol> app(std::uint64_t requestId) const;
    // Installs, then links, when there is no link; nothing when the install failed.
    std::optional<HelperInstallError> link();
    std::shared_ptr<platform::Connection> helperConnection() const;
    // Asks the linked helper for its endpoint. A link the helper closed (it closes one left idle)
    // is made again once, unless `relinked` already.
    void reachHelper(std::function<void(const std::optional<platform::Endpoint>&)> reply, bool relinked = false);
    void send(const std::shared_ptr<Request>& request, const platform::Endpoint& endpoint);
    // The request is over, once: a `failure` is told to the application; `reinstall` then runs
    // the installation again (the request's connection broke before the helper was done).
    void settle(const std::shared_ptr<Request>& request, const std::optional<std::string>& failure, bool reinstall);
    std::optional<std::string> prompt();

    const std::weak_ptr<platform::Connection> appConnection_;
    const Road road_;
    std::shared_ptr<platform::ExportedObject> progress_;  // passed to the helper with every request
    mutable std::mutex mutex_;                           // guards the two fields below
    std::shared_ptr<platform::Connection> helperToolConnection_;
    std::string promptName_;
};

}  // namespace sweepora
