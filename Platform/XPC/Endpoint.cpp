/*
 * Carries a listener's socket path as a one-entry dictionary value and rebuilds it strictly.
 */
#include "Platform/XPC/Endpoint.h"

namespace platform {
namespace {
constexpr const char* socketPathKey = "endpoint.socketPath";
}

XPCValue Endpoint::toValue() const
{
    return XPCValue::Dictionary{{socketPathKey, socketPath}};
}

std::optional<Endpoint> Endpoint::fromValue(const XPCValue& value)
{
    if (value.type() != XPCValue::Type::Dictionary)
        return std::nullopt;
    const auto& fields = value.asDictionary();
    auto it = fields.find(socketPathKey);
    // The size is checked too, so a dictionary with the right key and one more entry is refused,
    // as is an empty path.
    if (fields.size() != 1 || it == fields.end() || it->second.type() != XPCValue::Type::String ||
        it->second.asString().empty())
        return std::nullopt;
    return Endpoint{it->second.asString()};
}

}  // namespace platform
