/*
 * Converts protocol messages to dictionary values and back. toValue writes the common fields for
 * every kind, then adds the target and method for an invoke, or the error text and code for a
 * replyError. fromValue checks the presence and exact type of the fields the kind needs and gives
 * nullopt at the first failure, so a caller gets no partly filled message; extra fields are
 * ignored.
 */
#include "Platform/XPC/Message.h"

namespace platform {
namespace {

// These keys are the format on the wire, shared by toValue and fromValue; a changed key is not
// understood by a peer that still uses the old one.
constexpr const char* kindKey = "k";
constexpr const char* callKey = "c";
constexpr const char* requestKey = "r";
constexpr const char* targetKey = "t";
constexpr const char* methodKey = "m";
constexpr const char* argumentsKey = "a";
constexpr const char* errorKey = "e";
constexpr const char* errorCodeKey = "x";

std::optional<std::uint64_t> unsignedField(const XPCValue::Dictionary& message, const char* key)
{
    auto it = message.find(key);
    // A number stored as Int64 is refused, even when it is not negative.
    if (it == message.end() || it->second.type() != XPCValue::Type::UInt64)
        return std::nullopt;
    return it->second.asUInt64();
}

}  // namespace

XPCValue Message::toValue() &&
{
    XPCValue::Dictionary message{
        {kindKey, static_cast<std::int64_t>(kind)},
        {callKey, callId},
        {requestKey, requestId},
        {argumentsKey, std::move(arguments)},
    };
    if (kind == Kind::invoke) {
        message.emplace(targetKey, target);
        message.emplace(methodKey, std::move(method));
    }
    if (kind == Kind::replyError) {
        message.emplace(errorKey, std::move(error));
        message.emplace(errorCodeKey, errorCode);
    }
    return message;
}

std::optional<Message> Message::fromValue(XPCValue value)
{
    if (value.type() != XPCValue::Type::Dictionary)
        return std::nullopt;
    auto& fields = value.asDictionary();
    Message message;

    auto kind = fields.find(kindKey);
    if (kind == fields.end() || kind->second.type() != XPCValue::Type::Int64)
        return std::nullopt;
    const auto rawKind = kind->second.asInt64();
    // Checked before the cast, so 0 or 4 cannot become a Kind without an enumerator.
    if (rawKind < 1 || rawKind > 3)
        return std::nullopt;
    message.kind = static_cast<Kind>(rawKind);

    auto callId = unsignedField(fields, callKey);
    auto requestId = unsignedField(fields, requestKey);
    auto arguments = fields.find(argumentsKey);
    if (!callId || !requestId || arguments == fields.end() || arguments->second.type() != XPCValue::Type::Array)
        return std::nullopt;
    message.callId = *callId;
    message.requestId = *requestId;
    // The value is this function's own, so its array can be moved out.
    message.arguments = std::move(arguments->second.asArray());

    if (message.kind == Kind::invoke) {
        auto target = unsignedField(fields, targetKey);
        auto method = fields.find(methodKey);
        if (!target || method == fields.end() || method->second.type() != XPCValue::Type::String)
            return std::nullopt;
        message.target = *target;
        message.method = method->second.asString();
    } else if (message.callId == 0) {
        // A reply must name its call. Zero marks an invoke that waits for no reply, so there is no
        // call it could answer.
        return std::nullopt;
    }
    if (message.kind == Kind::replyError) {
        auto error = fields.find(errorKey);
        auto code = fields.find(errorCodeKey);
        if (error == fields.end() || error->second.type() != XPCValue::Type::String || code == fields.end() ||
            code->second.type() != XPCValue::Type::Int64)
            return std::nullopt;
        message.error = error->second.asString();
        message.errorCode = code->second.asInt64();
    }
    return message;
}

}  // namespace platform
