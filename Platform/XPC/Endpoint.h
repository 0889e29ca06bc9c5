#pragma once
#include <optional>
#include <string>

#include "Platform/XPC/Value.h"

namespace platform {

// What one side hands the other so it can connect back: the socket path of a listener. It
// crosses a connection as a value.
struct Endpoint {
    std::string socketPath;

    XPCValue toValue() const;
    // Nullopt for a null value or one that is not an endpoint.
    static std::optional<Endpoint> fromValue(const XPCValue& value);

    bool operator==(const Endpoint&) const = default;
};

}  // namespace platform
