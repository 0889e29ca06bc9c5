/*
 * Accepts connections on a listening socket and offers those that pass its checks to a delegate.
 * resume starts a detached thread in acceptLoop, which checks the peer, takes a slot for its uid
 * and calls offer; the delegate then decides on the serial queue. The mutex guards the delegate,
 * the resumed flag and the per-uid counts, while invalid_ is atomic so the loop can read it
 * without the lock.
 */
#include "Platform/XPC/Listener.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include <thread>

#include "Platform/System/SystemLog.h"
#include "Platform/XPC/Socket.h"

namespace platform {

// One counted place of a uid, given back by the destructor. The weak pointer keeps open
// connections from holding the listener alive; once the listener is gone there is no count left to
// adjust.
struct Listener::Slot {
    std::weak_ptr<Listener> listener;
    std::uint32_t uid = 0;
    ~Slot() {
        // The reference outlives the lock below, so if it is the last one the mutex is released
        // before the listener is destroyed.
        if (auto owner = listener.lock()) {
            std::lock_guard lock(owner->mutex_);
            if (auto it = owner->connectionsOf_.find(uid); it != owner->connectionsOf_.end() && --it->second == 0)
                owner->connectionsOf_.erase(it);
        }
    }
};

std::shared_ptr<Listener> Listener::listen(const std::string& socketPath, ListenerOptions options, std::string* error)
{
    std::string why;
    auto listening = xpcsocket::listenOn(socketPath, options.socketMode, why);
    if (listening.socket < 0) {
        if (error)
            *error = why;
        return nullptr;
    }
    return std::shared_ptr<Listener>(
        new Listener(socketPath, listening.socket, listening.device, listening.inode, std::move(options)));
}

std::shared_ptr<Listener> Listener::adopt(const std::string& socketPath, int socket, ListenerOptions options)
{
    return std::shared_ptr<Listener>(new Listener(socketPath, socket, 0, 0, std::move(options)));
}

int Listener::activationSocket()
{
    constexpr int firstPassed = 3;
    const char* pid = std::getenv("LISTEN_PID");
    const char* count = std::getenv("LISTEN_FDS");
    // LISTEN_PID must name this process, so variables inherited from an activated parent are not
    // taken as meant for us. Clearing them afterwards keeps children, and a second call here, from
    // claiming the descriptor.
    if (!pid || !count || std::strtol(pid, nullptr, 10) != ::getpid() || std::strtol(count, nullptr, 10) < 1)
        return -1;
    ::unsetenv("LISTEN_PID");
    ::unsetenv("LISTEN_FDS");
    ::unsetenv("LISTEN_FDNAMES");
    ::fcntl(firstPassed, F_SETFD, FD_CLOEXEC);
    return firstPassed;
}

Listener::Listener(std::string socketPath, int socket, std::uint64_t device, std::uint64_t inode,
                   ListenerOptions options)
    : socketPath_(std::move(socketPath)),
      socket_(socket),
      device_(device),
      inode_(inode),
      options_(std::move(options)),
      queue_(DispatchQueue::serial("platform.xpc.listener"))
{
}

Listener::~Listener()
{
    invalidate();
    // The accepting thread holds a reference while it runs, so its loop is over by now and cannot
    // accept on a reused descriptor number.
    xpcsocket::close(socket_);
}

void Listener::setDelegate(std::weak_ptr<ListenerDelegate> delegate)
{
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

void Listener::resume()
{
    {
        std::lock_guard lock(mutex_);
        if (resumed_ || invalid_)
            return;
        resumed_ = true;
    }
    std::thread([self = shared_from_this()] { self->acceptLoop(); }).detach();
}

void Listener::invalidate()
{
    // Only the first caller goes on, so the destructor's call does nothing after an earlier one.
    if (invalid_.exchange(true))
        return;
    xpcsocket::unlinkOwn({socket_, device_, inode_}, socketPath_);
    xpcsocket::shutdown(socket_);  // wakes the accepting thread
}

void Listener::acceptLoop()
{
    while (!invalid_) {
        int peerSocket = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peerSocket < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // Descriptors or memory ran out, which may pass; the short sleep keeps the loop from
            // spinning meanwhile.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            break;
        }
        PeerInfo peer;
        auto why = PeerCheck::refusal(peerSocket, options_.requirement, &peer);
        if (!why.empty()) {
            SWEEPORA_SYSLOG(notice, "XPC peer pid " + std::to_string(peer.pid) + " refused: " + why);
            xpcsocket::close(peerSocket);
            continue;
        }
        auto slot = takeSlot(peer.uid);
        if (!slot) {
            SWEEPORA_SYSLOG(notice, "XPC peer pid " + std::to_string(peer.pid) + " refused: uid " +
                                        std::to_string(peer.uid) + " holds as many connections as it may");
            xpcsocket::close(peerSocket);
            continue;
        }
        offer(peerSocket, std::move(peer), std::move(slot));
    }
}

std::shared_ptr<Listener::Slot> Listener::takeSlot(std::uint32_t uid) {
    std::lock_guard lock(mutex_);
    // With a cap of 2, a uid's first two connections raise the count from 0 to 2, and a third gets
    // null until one of them ends.
    std::size_t& held = connectionsOf_[uid];
    if (options_.maxConnectionsPerUid > 0 && held >= options_.maxConnectionsPerUid) return nullptr;
    ++held;
    auto slot = std::make_shared<Slot>();  // made in place: a copy's end would give the place back
    slot->listener = weak_from_this();
    slot->uid = uid;
    return slot;
}

void Listener::offer(int socket, PeerInfo peer, std::shared_ptr<Slot> slot) {
    if (options_.idleTimeout.count() > 0) xpcsocket::setSendTimeout(socket, options_.idleTimeout);
    auto connection = Connection::accepted(socket, std::move(peer), options_.limits);
    // Set before the block is queued, so both fields are in place when the delegate sees the
    // connection.
    connection->idleTimeout_ = options_.idleTimeout;
    connection->slot_ = std::move(slot);
    queue_.async([self = shared_from_this(), connection] {
        std::shared_ptr<ListenerDelegate> delegate;
        {
            std::lock_guard lock(self->mutex_);
            // Only the lookup is locked; the delegate is called without the mutex, so it may call
            // setDelegate.
            delegate = self->delegate_.lock();
        }
        if (!delegate || self->invalid_ || !delegate->shouldAcceptNewConnection(connection))
            connection->invalidate();
    });
}

}  // namespace platform
