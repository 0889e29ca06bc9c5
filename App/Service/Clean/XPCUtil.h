#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/XPC/Connection.h"
#include "Shared/Messages/DeleteFilesProgressProtocol.h"
#include "Shared/Messages/PrivilegedRequest.h"

namespace sweepora {

/// The application's one client of the broker. Every request gets an id of its own; its callbacks
/// go to the receiver it was sent with, so requests that share a `moduleIndex` never receive each
/// other's answers. Every request whose broker cannot be reached (no service for the product key,
/// the broker gone), and every answered operation that ends without its answer, ends in one
/// installFail("error"), so that no clean or screen waits for good for an answer that cannot come.
/// There is no start-up timer: one that only counted its own ticks would change nothing.
/// Callbacks are forwarded on the connection's
/// queue (that installFail on a global one), never on the caller's thread; receivers move to the
/// main queue themselves.
class XPCUtil : public std::enable_shared_from_this<XPCUtil> {
public:
    /// Opens a suspended connection to the broker of `serviceName`; null when there is none.
    using Connector = std::function<std::shared_ptr<platform::Connection>(const std::string& serviceName)>;

    /// The shared instance, on the main bundle's "File Name" and the broker inside the bundle.
    static std::shared_ptr<XPCUtil> main();
    /// Replaces the shared instance (null: back to the standard one on next use). For tests.
    static void setMain(std::shared_ptr<XPCUtil> instance);

    static std::shared_ptr<XPCUtil> make(std::string fileName, Connector connector);
    /// The broker's service name for a product key; empty for an unknown key.
    static std::string serviceName(const std::string& fileName);
    /// Starts the broker inside the main bundle as our child.
    static std::shared_ptr<platform::Connection> launchBundledService(const std::string& serviceName);

    /// Sends one request; its callbacks reach `progress` (may be null: they are written to
    /// standard output).
    void operation(const Folders& folder, std::shared_ptr<DeleteFilesProgressProtocol> progress, std::int64_t type,
                   std::int64_t moduleIndex);

    /// Requests sent and not yet over.
    std::size_t pendingRequests() const;
    /// Whether the helper the bundle's broker uses is installed for this user and can be reached
    /// without installing it first (as the broker decides before a request).
    bool helperIsReady() const;

private:
    struct Request {
        std::shared_ptr<DeleteFilesProgressProtocol> receiver;
        std::int64_t type = 0;
        bool answered = false;  // a terminal callback was delivered
    };
    class Routed;

    XPCUtil(std::string fileName, Connector connector) : serviceName_(serviceName(fileName)), connector_(std::move(connector)) {}
    std::shared_ptr<platform::Connection> connection();
    // The receiver of `requestId` for one callback; `terminal` marks the request answered.
    std::shared_ptr<DeleteFilesProgressProtocol> receiverFor(std::uint64_t requestId, bool terminal);
    // The request is over; when it ended without its terminal callback (the broker unreachable,
    // or an operation that is answered came back with no answer), its receiver hears
    // installFail("error").
    void end(std::uint64_t requestId, std::int64_t moduleIndex, bool unreachable);

    const std::string serviceName_;
    const Connector connector_;
    mutable std::mutex mutex_;  // guards the fields below
    std::shared_ptr<platform::Connection> xpcServiceConnection_;
    std::map<std::uint64_t, Request> requests_;
    std::uint64_t nextRequestId_ = 1;
};

}  // namespace sweepora
