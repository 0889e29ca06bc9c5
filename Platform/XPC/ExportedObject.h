#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/XPC/Value.h"

namespace platform {

class Connection;
struct ReplyState;

// The reply block of one incoming call. Copies share it; the first call sends the reply and later
// calls do nothing. When the last copy goes without having been called, the caller is told that
// no reply will come, so no call waits forever.
class Reply {
public:
    Reply() = default;
    explicit Reply(std::shared_ptr<ReplyState> state) : state_(std::move(state)) {}

    explicit operator bool() const { return state_ != nullptr; }
    void operator()(XPCValue::Array values = {}) const;

private:
    std::shared_ptr<ReplyState> state_;
};

// One incoming call, handed to the handler of its method on the connection's queue.
struct Invocation {
    std::string method;
    XPCValue::Array arguments;  // object arguments arrive as proxies (XPCValue::asProxy)
    std::uint64_t requestId = 0;
    Reply reply;  // empty when the caller takes no reply
    std::shared_ptr<Connection> connection;
};

// An object that a connection exports, or that crosses as an argument: it dispatches each
// invocation by method name to its handler. The interface that governs it is the connection's
// exported interface, or the one declared for the argument it was passed as.
class ExportedObject {
public:
    using Handler = std::function<void(Invocation& invocation)>;

    virtual ~ExportedObject() = default;

    void setHandler(const std::string& method, Handler handler);
    bool handles(const std::string& method) const;
    // Runs the handler of the invocation's method; false when there is none.
    bool invoke(Invocation& invocation) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
};

}  // namespace platform
