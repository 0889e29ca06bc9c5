#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/XPC/ExportedObject.h"
#include "Platform/XPC/Interface.h"
#include "Platform/XPC/RemoteProxy.h"
#include "Shared/Messages/PrivilegedRequest.h"

namespace sweepora {

/// The callbacks of a privileged request: the helper calls them on the progress receiver it was
/// given, the broker relays them to the application's client.
class DeleteFilesProgressProtocol {
public:
    static constexpr const char* processedMethod = "processedWithUrl:size:moduleIndex:";
    static constexpr const char* finishedMethod = "finishedWithResult:folders:moduleIndex:";
    static constexpr const char* installFailMethod = "installFailWithError:moduleIndex:";

    virtual ~DeleteFilesProgressProtocol() = default;
    /// One file was removed, shredded or moved.
    virtual void processed(const std::string& url, std::int64_t size, std::int64_t moduleIndex) = 0;
    /// The request is over.
    virtual void finished(bool result, const Folders& folders, std::int64_t moduleIndex) = 0;
    /// The helper could not be installed or reached: "error" or a decimal installation error code.
    virtual void installFail(const std::string& error, std::int64_t moduleIndex) = 0;

    static std::shared_ptr<const platform::Interface> interface();

    /// Who receives the calls of one request, looked up by the request id they came with; null
    /// drops them.
    using ReceiverLookup = std::function<std::shared_ptr<DeleteFilesProgressProtocol>(std::uint64_t requestId)>;
    /// An object to export or pass that hands every call to the receiver of its request. A call
    /// whose dictionary is not a map of integer lists is dropped.
    static std::shared_ptr<platform::ExportedObject> exportObject(ReceiverLookup receiver);
    /// A receiver that sends each call over `proxy` (with the proxy's request id).
    static std::shared_ptr<DeleteFilesProgressProtocol> remote(std::shared_ptr<platform::RemoteProxy> proxy);
};

}  // namespace sweepora
