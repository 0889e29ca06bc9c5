#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/XPC/Connection.h"

namespace platform {

// Services of an application bundle run as children of the application on a socket pair: the child
// finds its end of the pair through an environment setting, and only its parent holds the other.
class ServiceLauncher {
public:
    // The executable of the service bundle in <bundle>/Contents/XPCServices whose CFBundleIdentifier
    // is `serviceName`; nothing when there is none.
    static std::optional<std::string> serviceExecutable(const std::string& bundlePath, const std::string& serviceName);

    // Starts `executablePath` as a child holding one end of a socket pair and returns a suspended
    // connection on the other end; null, with `error` set, when it cannot be started. The child is
    // reaped when it ends.
    static std::shared_ptr<Connection> launch(const std::string& executablePath, std::string* error = nullptr);

    // In the service: its end of the pair, taken out of the environment (-1 when it was not launched so).
    static int takeInheritedSocket();
    static std::int32_t parentProcessId();
    static std::uint32_t userId();
    // The running executable, resolved by the kernel.
    static std::string currentExecutable();
};

}  // namespace platform
