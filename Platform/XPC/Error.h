#pragma once
#include <string>

namespace platform {

// Why a call got no reply, as given to a proxy's error handler.
struct XPCError {
    enum class Code {
        connectionInvalid,   // the connection was or became invalid before the reply
        replyDropped,        // the peer let go of the reply without answering
        invalidInvocation,   // the method, arguments or reply do not match the interface
        messageTooLarge,     // the call does not fit in one frame
    };
    Code code;
    std::string description;
};

}  // namespace platform
