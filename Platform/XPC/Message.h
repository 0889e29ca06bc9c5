#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/XPC/Value.h"

namespace platform {

// One message of the connection protocol, carried as a dictionary value in one frame.
struct Message {
    enum class Kind : std::int64_t {
        invoke = 1,      // call `method` on `target`
        reply = 2,       // the reply values of call `callId`
        replyError = 3,  // call `callId` gets no reply; `error` says why
    };

    Kind kind = Kind::invoke;
    std::uint64_t callId = 0;     // invoke: nonzero when the caller waits for a reply
    std::uint64_t requestId = 0;  // routing field of the caller, carried through untouched
    std::uint64_t target = 0;     // invoke: 0 for the exported object, else an object the receiver passed
    std::string method;
    XPCValue::Array arguments;    // invoke: the arguments; reply: the reply values
    std::int64_t errorCode = 0;  // replyError: an XPCError::Code
    std::string error;

    XPCValue toValue() const& { return Message(*this).toValue(); }
    XPCValue toValue() &&;  // the arguments move into the value, uncopied
    // Nullopt when the value is not a well-formed message.
    static std::optional<Message> fromValue(XPCValue value);
};

}  // namespace platform
