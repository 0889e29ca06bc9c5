#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/XPC/Error.h"
#include "Platform/XPC/Interface.h"
#include "Platform/XPC/Value.h"

namespace platform {

class Connection;

// Sends invocations to an object on the other side of a connection: the peer's exported object,
// or an object the peer passed as an argument. Replies, and errors, run on the connection's queue.
// A proxy never keeps its connection alive.
class RemoteProxy {
public:
    using ReplyHandler = std::function<void(XPCValue::Array& reply)>;
    using ErrorHandler = std::function<void(const XPCError& error)>;

    // The interface the proxy speaks (null when the connection has no remote interface).
    const std::shared_ptr<const Interface>& interface() const { return interface_; }
    bool conformsTo(const std::string& interfaceName) const;

    // Sends `method`. With `reply`, the reply handler or the error handler runs exactly once;
    // without, the error handler runs only when the call cannot be sent. Calls of one proxy
    // arrive in the order they were made.
    void call(const std::string& method, XPCValue::Array arguments, ReplyHandler reply = {}) const;

    // The routing field carried by this proxy's calls; a proxy received as an argument carries
    // that of the call that brought it.
    std::uint64_t requestId() const { return requestId_; }
    std::shared_ptr<RemoteProxy> withRequestId(std::uint64_t requestId) const;
    std::shared_ptr<RemoteProxy> withErrorHandler(ErrorHandler errorHandler) const;

    RemoteProxy(std::weak_ptr<Connection> connection, std::uint64_t target,
                std::shared_ptr<const Interface> interface, std::uint64_t requestId, ErrorHandler errorHandler);

private:
    std::weak_ptr<Connection> connection_;
    std::uint64_t target_;
    std::shared_ptr<const Interface> interface_;
    std::uint64_t requestId_;
    ErrorHandler errorHandler_;
};

}  // namespace platform
