#include "Platform/XPC/RemoteProxy.h"

#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/XPC/Connection.h"

namespace platform {

RemoteProxy::RemoteProxy(std::weak_ptr<Connection> connection, std::uint64_t target,
                         std::shared_ptr<const Interface> interface, std::uint64_t requestId,
                         ErrorHandler errorHandler)
    : connection_(std::move(connection)),
      target_(target),
      interface_(std::move(interface)),
      requestId_(requestId),
      errorHandler_(std::move(errorHandler))
{
}

bool RemoteProxy::conformsTo(const std::string& interfaceName) const
{
    return interface_ && interface_->name() == interfaceName;
}

void RemoteProxy::call(const std::string& method, XPCValue::Array arguments, ReplyHandler reply) const
{
    if (auto connection = connection_.lock()) {
        connection->send(target_, interface_, requestId_, method, std::move(arguments), std::move(reply),
                         errorHandler_);
        return;
    }
    if (errorHandler_)
        DispatchQueue::global().async([handler = errorHandler_] {
            handler({XPCError::Code::connectionInvalid, "the connection is gone"});
        });
}

std::shared_ptr<RemoteProxy> RemoteProxy::withRequestId(std::uint64_t requestId) const
{
    return std::make_shared<RemoteProxy>(connection_, target_, interface_, requestId, errorHandler_);
}

std::shared_ptr<RemoteProxy> RemoteProxy::withErrorHandler(ErrorHandler errorHandler) const
{
    return std::make_shared<RemoteProxy>(connection_, target_, interface_, requestId_, std::move(errorHandler));
}

}  // namespace platform
