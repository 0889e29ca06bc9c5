#pragma once
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/XPC/Codec.h"
#include "Platform/XPC/Connection.h"
#include "Platform/XPC/Endpoint.h"
#include "Platform/XPC/PeerCheck.h"

namespace platform {

// Decides on each connection whose peer passed the listener's requirement. To accept, it sets
// the connection up, resumes it and returns true; a refused connection is invalidated.
class ListenerDelegate {
public:
    virtual ~ListenerDelegate() = default;
    virtual bool shouldAcceptNewConnection(const std::shared_ptr<Connection>& connection) = 0;
};

struct ListenerOptions {
    PeerRequirement requirement;  // checked before anything is read from a peer
    unsigned socketMode = 0666;   // the folder, not the socket, keeps others from replacing it
    CodecLimits limits;           // for every accepted connection
    // Connections one uid may hold at once (zero: no cap). A peer past it is closed before any of
    // its messages is read; other uids are served as before.
    std::size_t maxConnectionsPerUid = 0;
    // An accepted connection that receives nothing, handles nothing and awaits no reply for so
    // long is closed, and a send to a peer that reads nothing for so long fails (zero: never).
    std::chrono::milliseconds idleTimeout{0};
};

// Listens on a socket path. A peer that fails the requirement is closed before any of its
// messages is read; the others go to the delegate on the listener's own queue.
class Listener : public std::enable_shared_from_this<Listener> {
public:
    // Null, with `error` set, when the socket cannot be placed (see xpcsocket::listenOn).
    static std::shared_ptr<Listener> listen(const std::string& socketPath, ListenerOptions options,
                                            std::string* error = nullptr);
    // Listens on a socket its starter made and handed down (socket activation). The socket file
    // stays when the listener ends: it is its starter's.
    static std::shared_ptr<Listener> adopt(const std::string& socketPath, int socket, ListenerOptions options);
    // The listening socket the service manager handed to this process (LISTEN_FDS), or -1.
    static int activationSocket();
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Held weakly: its owner keeps it alive.
    void setDelegate(std::weak_ptr<ListenerDelegate> delegate);
    // Starts accepting. A resumed listener keeps itself alive until invalidated.
    void resume();
    // Stops accepting and removes the socket file; accepted connections live on.
    void invalidate();

    Endpoint endpoint() const { return {socketPath_}; }

private:
    Listener(std::string socketPath, int socket, std::uint64_t device, std::uint64_t inode, ListenerOptions options);
    struct Slot;
    void acceptLoop();
    // A place among the connections of `uid`, given back when the last holder lets go; null at the cap.
    std::shared_ptr<Slot> takeSlot(std::uint32_t uid);
    void offer(int socket, PeerInfo peer, std::shared_ptr<Slot> slot);

    const std::string socketPath_;
    const int socket_;
    const std::uint64_t device_, inode_;
    const ListenerOptions options_;
    const DispatchQueue queue_;
    std::mutex mutex_;
    std::weak_ptr<ListenerDelegate> delegate_;
    bool resumed_ = false;
    std::map<std::uint32_t, std::size_t> connectionsOf_;  // by uid, those not given back
    std::atomic<bool> invalid_{false};
};

}  // namespace platform
