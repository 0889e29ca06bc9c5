#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/XPC/Codec.h"
#include "Platform/XPC/Endpoint.h"
#include "Platform/XPC/ExportedObject.h"
#include "Platform/XPC/Interface.h"
#include "Platform/XPC/Message.h"
#include "Platform/XPC/PeerCheck.h"
#include "Platform/XPC/RemoteProxy.h"

namespace platform {

class Listener;

// One end of a message connection over a Unix-domain stream socket. Set it up, then resume it;
// it serves until either side invalidates it or the peer goes away. Every handler (exported
// methods, replies, errors, invalidation) runs on the connection's own serial queue, one message
// at a time in arrival order. A resumed connection keeps itself alive until it is invalid.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    using Handler = std::function<void()>;

    // A connection to the listener at `socketPath`, made when resumed.
    static std::shared_ptr<Connection> connectTo(std::string socketPath, CodecLimits limits = {});
    static std::shared_ptr<Connection> connectTo(const Endpoint& endpoint, CodecLimits limits = {});
    // Adopts a connected socket, such as one end of makeSocketPair() handed to a child process.
    static std::shared_ptr<Connection> adopt(int socket, CodecLimits limits = {});
    // Two connected sockets, close-on-exec; {-1, -1} when the system has none to give.
    static std::pair<int, int> makeSocketPair();

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setExportedInterface(std::shared_ptr<const Interface> interface);
    void setExportedObject(std::shared_ptr<ExportedObject> object);
    void setRemoteObjectInterface(std::shared_ptr<const Interface> interface);
    // Checked when the connection is resumed, before anything is sent or read; a peer that fails
    // it invalidates the connection. (Listeners check the peers they accept themselves.)
    void setPeerRequirement(PeerRequirement requirement);
    // Runs once, when the connection becomes invalid for any reason.
    void setInvalidationHandler(Handler handler);
    // Runs when the peer closed the connection or broke the protocol, just before invalidation.
    void setInterruptionHandler(Handler handler);

    std::shared_ptr<RemoteProxy> remoteObjectProxy();
    std::shared_ptr<RemoteProxy> remoteObjectProxyWithErrorHandler(RemoteProxy::ErrorHandler errorHandler);

    // Starts reading and sending; calls made before are held until then.
    void resume();
    // Closes the connection: pending calls get their error handlers, then the invalidation handler runs.
    // Called off the connection's queue, it returns once every handler queued or running has run, so
    // none runs after it (a call made later still gets its error handler); called from a handler, the
    // rest run when that handler returns.
    void invalidate();
    bool isValid() const;

    // The peer's identity, once resumed or accepted.
    std::optional<PeerInfo> peer() const;
    const DispatchQueue& queue() const { return queue_; }

private:
    friend class RemoteProxy;
    friend class Listener;
    friend struct ReplyState;

    enum class State { suspended, active, invalid };

    struct Pending {
        RemoteProxy::ReplyHandler reply;
        RemoteProxy::ErrorHandler error;
        std::vector<XPCValue::Type> replyTypes;
    };
    struct Passed {
        std::shared_ptr<ExportedObject> object;
        std::shared_ptr<const Interface> interface;
    };

    Connection(std::string socketPath, int socket, CodecLimits limits);
    // A connection a listener accepted from a peer it already checked.
    static std::shared_ptr<Connection> accepted(int socket, PeerInfo peer, CodecLimits limits);

    void send(std::uint64_t target, const std::shared_ptr<const Interface>& interface, std::uint64_t requestId,
              const std::string& method, XPCValue::Array arguments, RemoteProxy::ReplyHandler reply,
              const RemoteProxy::ErrorHandler& errorHandler);
    void sendReply(std::uint64_t callId, XPCValue::Array values);
    void sendReplyError(std::uint64_t callId, XPCError::Code code, const std::string& why);
    bool write(const std::string& frame);
    void fail(const RemoteProxy::ErrorHandler& handler, XPCError error);

    void readLoop();
    // Waits until the frames read and not yet handled are under the limit; false when the peer
    // hung up or the connection ended meanwhile.
    bool waitForRoom(int socket);
    // Waits for the next frame; false when the connection stayed idle for its idle timeout.
    bool waitForFrame(int socket);
    void handled(std::size_t bytes);
    // Counts the calls handed to a handler whose reply is not sent yet: one answered later, off
    // the queue, keeps the connection at work.
    void owesReply(bool owed);
    void handle(Message message);
    void handleInvocation(Message message);
    void handleReply(Message message);
    void invalidate(bool byPeer);

    const DispatchQueue queue_;
    const CodecLimits limits_;
    const std::string socketPath_;

    mutable std::mutex mutex_;
    std::mutex writeMutex_;  // taken before mutex_ when both are held
    State state_ = State::suspended;
    bool resumed_ = false;
    int socket_;
    std::optional<PeerRequirement> requirement_;
    std::optional<PeerInfo> peer_;
    std::shared_ptr<const Interface> exportedInterface_;
    std::shared_ptr<const Interface> remoteInterface_;
    std::shared_ptr<ExportedObject> exportedObject_;
    Handler invalidationHandler_;
    Handler interruptionHandler_;
    std::uint64_t nextCallId_ = 1;
    std::uint64_t nextObjectId_ = 1;
    std::map<std::uint64_t, Pending> pending_;
    // Objects this side passed as arguments, kept until the connection ends.
    std::map<std::uint64_t, Passed> passed_;
    std::map<const ExportedObject*, std::uint64_t> passedIds_;
    std::vector<std::string> held_;
    std::size_t unhandled_ = 0;  // decoded size of the frames read and not yet handled
    std::size_t unanswered_ = 0;  // calls whose reply is owed
    std::condition_variable handled_;

    // Set by the listener that accepted the connection, before it is resumed.
    std::chrono::milliseconds idleTimeout_{0};  // nothing received, handled or awaited for so long; zero: never
    std::shared_ptr<void> slot_;                // its place among its uid's connections, given back with it
};

}  // namespace platform
