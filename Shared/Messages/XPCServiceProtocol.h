#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/XPC/Endpoint.h"
#include "Platform/XPC/ExportedObject.h"
#include "Platform/XPC/Interface.h"
#include "Platform/XPC/Value.h"
#include "Shared/Messages/PrivilegedRequest.h"

namespace sweepora {

/// An error as it crosses the road: a domain, a numeric code and a fixed text.
struct ServiceError {
    std::string domain;
    std::int64_t code = 0;
    std::string description;

    platform::XPCValue toValue() const;
    /// Nothing for a null value or one that is not an error.
    static std::optional<ServiceError> fromValue(const platform::XPCValue& value);
    bool operator==(const ServiceError&) const = default;
};

/// The fixed English text of a failed helper installation's code (the broker's error codes, shown
/// to the user through the string table); "An unknown error occurred." for any other code.
std::string installErrorText(std::int64_t code);

/// Why an install could not even ask for the password (code 1022), and the README's way out.
inline constexpr const char* noAuthorizationAgentText =
    "Nothing could ask for an administrator password: pkexec or a polkit agent is missing. To install the "
    "helper, install pkexec and, on a desktop without an agent of its own, lxpolkit (sudo apt install pkexec "
    "lxpolkit), then log in again.";

/// What the broker exports to the application. The request call takes a reply block, answered
/// (empty) once the broker is done with the request: every callback it had to relay went before.
class XPCServiceProtocol {
public:
    static constexpr const char* bundledHelperVersionMethod = "bundledHelperVersionWithReply:";
    static constexpr const char* installHelperToolMethod = "installHelperToolWithReply:";
    static constexpr const char* connectMethod = "connectWithModuleIndex:withReply:";
    static constexpr const char* disconnectMethod = "disconnect";
    static constexpr const char* operationMethod = "operationWithFolders:type:moduleIndex:";

    using Done = std::function<void()>;

    virtual ~XPCServiceProtocol() = default;
    virtual void bundledHelperVersion(std::function<void(const std::string&)> reply) = 0;
    virtual void installHelperTool(std::function<void(const std::optional<ServiceError>&)> reply) = 0;
    /// Replies with the helper's endpoint, or not at all.
    virtual void connect(std::int64_t moduleIndex, std::function<void(const std::optional<platform::Endpoint>&)> reply) = 0;
    virtual void disconnect() = 0;
    /// Relays one request; its callbacks carry `requestId`; `done` runs once, when it is over.
    virtual void operation(const Folders& folders, std::int64_t type, std::int64_t moduleIndex,
                           std::uint64_t requestId, Done done) = 0;

    static std::shared_ptr<const platform::Interface> interface();
    /// An object that hands every call to `service`. A request whose dictionary is not a map of
    /// integer lists is dropped (its caller hears that no reply will come).
    static std::shared_ptr<platform::ExportedObject> exportObject(std::shared_ptr<XPCServiceProtocol> service);
};

}  // namespace sweepora
