/*
 * Carries calls and replies between the two ends of a stream socket. send() numbers a call,
 * records it in pending_ and writes a frame; at the other end a reader thread decodes the frame
 * and queues it, and handle() runs it on the serial queue, where it reaches an exported object or
 * settles a pending call. mutex_ guards the shared state in short stretches and is let go before
 * frames are written or handlers run, while writeMutex_ keeps frames whole and in order. Endings
 * go through invalidate(bool), which changes the state at once and leaves the handlers to the
 * queue.
 */
#include "Platform/XPC/Connection.h"

#include <atomic>
#include <thread>

#include "Platform/System/SystemLog.h"
#include "Platform/XPC/Socket.h"

namespace platform {

// Shared by the copies of one Reply; answers exactly once, with "dropped" if nobody did.
struct ReplyState {
    // Weak, so a handler that keeps a Reply for long does not keep the connection alive.
    std::weak_ptr<Connection> connection;
    std::uint64_t callId;
    // Atomic because copies of one Reply may be called from different threads.
    std::atomic<bool> answered{false};

    ReplyState(std::weak_ptr<Connection> connection, std::uint64_t callId)
        : connection(std::move(connection)), callId(callId)
    {
        // Raises the count of owed replies. Either answer() or the destructor lowers it again,
        // whichever settles the call, so the count stays balanced while the connection lives.
        if (auto owner = this->connection.lock())
            owner->owesReply(true);
    }
    // Runs when the last copy goes. Sending an error settles the caller's pending entry, which
    // would otherwise wait until the connection ends.
    ~ReplyState()
    {
        if (!answered)
            if (auto owner = connection.lock()) {
                owner->sendReplyError(callId, XPCError::Code::replyDropped, "the reply was dropped unanswered");
                owner->owesReply(false);
            }
    }
    void answer(XPCValue::Array values)
    {
        // The exchange lets one caller through; later answers do nothing.
        if (answered.exchange(true))
            return;
        if (auto owner = connection.lock()) {
            // Sent before the count drops, so waitForFrame() cannot take the connection for idle
            // while the reply is still being written.
            owner->sendReply(callId, std::move(values));
            owner->owesReply(false);
        }
    }
};

void Reply::operator()(XPCValue::Array values) const
{
    // An invocation that wants no reply carries a Reply without state, and answering it does
    // nothing.
    if (state_)
        state_->answer(std::move(values));
}

namespace {

constexpr std::size_t readChunk = std::size_t{1} << 20;

// Reduces the peer's number to a code known here; anything else becomes replyDropped, so error
// handlers see no values outside the enumeration.
XPCError::Code codeFromWire(std::int64_t raw)
{
    switch (static_cast<XPCError::Code>(raw)) {
    case XPCError::Code::connectionInvalid:
    case XPCError::Code::replyDropped:
    case XPCError::Code::invalidInvocation:
    case XPCError::Code::messageTooLarge:
        return static_cast<XPCError::Code>(raw);
    }
    return XPCError::Code::replyDropped;
}

}  // namespace

Connection::Connection(std::string socketPath, int socket, CodecLimits limits)
    : queue_(DispatchQueue::serial("platform.xpc.connection")),
      limits_(limits),
      socketPath_(std::move(socketPath)),
      socket_(socket)
{
}

Connection::~Connection()
{
    // Invalidation merely shuts the socket down. The descriptor is closed here, when no reader or
    // queued task holds the connection any more, so its number cannot be reused under them.
    if (socket_ >= 0)
        xpcsocket::close(socket_);
}

std::shared_ptr<Connection> Connection::connectTo(std::string socketPath, CodecLimits limits)
{
    // The constructor is private, which std::make_shared could not reach.
    return std::shared_ptr<Connection>(new Connection(std::move(socketPath), -1, limits));
}

std::shared_ptr<Connection> Connection::connectTo(const Endpoint& endpoint, CodecLimits limits)
{
    return connectTo(endpoint.socketPath, limits);
}

std::shared_ptr<Connection> Connection::adopt(int socket, CodecLimits limits)
{
    return std::shared_ptr<Connection>(new Connection({}, socket, limits));
}

std::shared_ptr<Connection> Connection::accepted(int socket, PeerInfo peer, CodecLimits limits)
{
    auto connection = adopt(socket, limits);
    // Needs no lock: nobody else has the connection yet. With the identity set, resume() does not
    // look it up again unless there is a requirement.
    connection->peer_ = std::move(peer);
    return connection;
}

std::pair<int, int> Connection::makeSocketPair()
{
    return xpcsocket::pair();
}

void Connection::setExportedInterface(std::shared_ptr<const Interface> interface)
{
    std::lock_guard lock(mutex_);
    exportedInterface_ = std::move(interface);
}

void Connection::setExportedObject(std::shared_ptr<ExportedObject> object)
{
    std::lock_guard lock(mutex_);
    exportedObject_ = std::move(object);
}

void Connection::setRemoteObjectInterface(std::shared_ptr<const Interface> interface)
{
    std::lock_guard lock(mutex_);
    remoteInterface_ = std::move(interface);
}

void Connection::setPeerRequirement(PeerRequirement requirement)
{
    std::lock_guard lock(mutex_);
    requirement_ = std::move(requirement);
}

// A handler set after the connection became invalid does not run, since invalidate(bool) collects
// the handlers once.
void Connection::setInvalidationHandler(Handler handler)
{
    std::lock_guard lock(mutex_);
    invalidationHandler_ = std::move(handler);
}

void Connection::setInterruptionHandler(Handler handler)
{
    std::lock_guard lock(mutex_);
    interruptionHandler_ = std::move(handler);
}

std::shared_ptr<RemoteProxy> Connection::remoteObjectProxy()
{
    return remoteObjectProxyWithErrorHandler(nullptr);
}

std::shared_ptr<RemoteProxy> Connection::remoteObjectProxyWithErrorHandler(RemoteProxy::ErrorHandler errorHandler)
{
    std::lock_guard lock(mutex_);
    // Target 0 stands for the peer's exported object. The proxy is given the interface set at this
    // moment, so setRemoteObjectInterface() has to come first.
    return std::make_shared<RemoteProxy>(weak_from_this(), 0, remoteInterface_, 0, std::move(errorHandler));
}

bool Connection::isValid() const
{
    std::lock_guard lock(mutex_);
    return state_ != State::invalid;
}

std::optional<PeerInfo> Connection::peer() const
{
    std::lock_guard lock(mutex_);
    return peer_;
}

// Connects, checks the peer, sends the held frames and starts the reader, in that order.
// Connecting and checking may block, so they run without mutex_; meanwhile the state stays
// suspended and new calls are still held.
void Connection::resume()
{
    std::optional<PeerRequirement> requirement;
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::suspended || resumed_)
            return;
        // Keeps a second call from connecting again while the first is still at it, as the state
        // does not change until later.
        resumed_ = true;
        requirement = requirement_;
    }
    int socket = -1;
    std::string why;
    if (!socketPath_.empty()) {
        socket = xpcsocket::connectTo(socketPath_, why);
    } else {
        std::lock_guard lock(mutex_);
        socket = socket_;
        if (socket < 0)
            why = "no socket";
    }
    PeerInfo peer;
    if (socket >= 0 && requirement)
        why = PeerCheck::refusal(socket, *requirement, &peer);
    else if (socket >= 0 && !this->peer())
        peer = PeerCheck::identify(socket).value_or(PeerInfo{});
    {
        std::lock_guard lock(mutex_);
        // Stored even when the peer was refused, so the invalidation shuts it down and the
        // destructor closes it.
        socket_ = socket;
        // Without a fresh identity, the one the listener supplied stays.
        if (peer.pid > 0)
            peer_ = peer;
    }
    if (!why.empty()) {
        SWEEPORA_SYSLOG(notice, "XPC connection not made: " + why);
        invalidate(false);
        return;
    }

    {
        // Held calls go first: later writers wait for the write lock.
        std::lock_guard writing(writeMutex_);
        std::vector<std::string> held;
        {
            std::lock_guard lock(mutex_);
            // invalidate() may have come while connecting; it has already dropped the held frames
            // and queued the handlers.
            if (state_ != State::suspended)
                return;
            // The state and held_ change under one lock, so a frame in write() is either in this
            // batch or goes out after it; none is left behind in held_.
            state_ = State::active;
            held.swap(held_);
        }
        for (const auto& frame : held)
            if (!xpcsocket::sendAll(socket, frame))
                break;  // the reader sees the end of the stream and invalidates
    }
    // The thread's own reference keeps a resumed connection alive with no other owner. It is
    // released when readLoop() ends.
    std::thread([self = shared_from_this()] { self->readLoop(); }).detach();
}

void Connection::invalidate()
{
    invalidate(false);
    // The handlers may hold what the caller frees next: wait until they have run, those already
    // running included. From one of them, they run once it returns.
    if (!queue_.isCurrent())
        queue_.sync([] {});
}

// The first caller wins and the rest return at the state check, so the handlers are queued once.
// After a local invalidate(), the reader's own invalidate(true) therefore does not run the
// interruption handler.
void Connection::invalidate(bool byPeer)
{
    Handler interruption, invalidation;
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::invalid)
            return;
        state_ = State::invalid;
        held_.clear();
        if (socket_ >= 0)
            xpcsocket::shutdown(socket_);
        if (byPeer)
            interruption = std::move(interruptionHandler_);
        invalidation = std::move(invalidationHandler_);
        // Clears both even when one was not taken, which also frees whatever their captures hold.
        interruptionHandler_ = nullptr;
        invalidationHandler_ = nullptr;
    }
    // After the messages already queued, so a reply that arrived before the end still counts.
    queue_.async([self = shared_from_this(), interruption, invalidation] {
        std::map<std::uint64_t, Pending> pending;
        {
            std::lock_guard lock(self->mutex_);
            // Taken out under the lock and called after it, so an error handler may use the
            // connection again without deadlock. The map's order fails the calls in the order they
            // were numbered.
            pending.swap(self->pending_);
            // Handlers and objects may hold this connection; let go of them to end the cycle.
            self->passed_.clear();
            self->passedIds_.clear();
            self->exportedObject_.reset();
        }
        for (auto& [callId, call] : pending)
            if (call.error)
                call.error({XPCError::Code::connectionInvalid, "the connection was invalidated"});
        if (interruption)
            interruption();
        if (invalidation)
            invalidation();
    });
}

// Hands the error to the queue rather than calling the handler here, so send() may use it with
// mutex_ held. Without a handler the error is dropped.
void Connection::fail(const RemoteProxy::ErrorHandler& handler, XPCError error)
{
    if (handler)
        queue_.async([handler, error = std::move(error)] { handler(error); });
}

// Checks the call, numbers its objects and the call itself, encodes, records the pending entry and
// then writes. The entry must come before the write, since the reply can arrive as soon as the
// frame is out.
void Connection::send(std::uint64_t target, const std::shared_ptr<const Interface>& interface,
                      std::uint64_t requestId, const std::string& method, XPCValue::Array arguments,
                      RemoteProxy::ReplyHandler reply, const RemoteProxy::ErrorHandler& errorHandler)
{
    if (!interface)
        return fail(errorHandler, {XPCError::Code::invalidInvocation, "the proxy has no interface"});
    auto why = interface->checkInvocation(method, arguments);
    const Interface::Method* declared = interface->method(method);
    // `declared` is used only while `why` is empty, so this relies on checkInvocation() reporting
    // a method the interface lacks.
    if (why.empty() && reply && !declared->reply)
        why = method + " takes no reply";
    for (const auto& argument : arguments)
        if (why.empty() && argument.type() == XPCValue::Type::Object && !argument.asObject().exported)
            why = method + ": only objects of this process can be passed";
    if (!why.empty())
        return fail(errorHandler, {XPCError::Code::invalidInvocation, why});

    Message message;
    message.kind = Message::Kind::invoke;
    message.requestId = requestId;
    message.target = target;
    message.method = method;
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::invalid)
            return fail(errorHandler, {XPCError::Code::connectionInvalid, "the connection is invalid"});
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (arguments[i].type() != XPCValue::Type::Object)
                continue;
            auto& object = arguments[i].asObject();
            // An object passed again keeps its number: A, B, A go out as 1, 2, 1. Numbers start at
            // 1 because 0 is the exported object.
            auto [known, added] = passedIds_.try_emplace(object.exported.get(), nextObjectId_);
            if (added) {
                passed_[nextObjectId_++] = {object.exported, declared->objectArguments.at(i)};
            }
            object.wireId = known->second;
        }
        // Depends on the declaration and not on whether the caller gave a reply handler, because
        // the receiver refuses a call whose id and declaration disagree. An id of 0 means no
        // reply.
        if (declared->reply)
            message.callId = nextCallId_++;
    }
    message.arguments = std::move(arguments);

    auto frame = Codec::encodeFrame(std::move(message).toValue(), limits_);
    if (!frame)
        return fail(errorHandler, {XPCError::Code::messageTooLarge, method + " does not fit in one frame"});
    if (message.callId) {
        std::lock_guard lock(mutex_);
        // Looked at again because the lock was released for encoding. An entry added after the
        // invalidation emptied pending_ would never be settled.
        if (state_ == State::invalid)
            return fail(errorHandler, {XPCError::Code::connectionInvalid, "the connection is invalid"});
        pending_[message.callId] = {std::move(reply), errorHandler, *declared->reply};
    }
    if (!write(*frame)) {
        // A pending call hears of it from the invalidation; one without a reply only here.
        if (!message.callId)
            fail(errorHandler, {XPCError::Code::connectionInvalid, "the connection is invalid"});
        invalidate(true);
    }
}

// A reply that cannot be sent becomes an error reply, so the caller is still answered.
void Connection::sendReply(std::uint64_t callId, XPCValue::Array values)
{
    Message message;
    message.kind = Message::Kind::reply;
    message.callId = callId;
    message.arguments = std::move(values);
    for (const auto& value : message.arguments)
        if (Interface::holdsObject(value))
            return sendReplyError(callId, XPCError::Code::invalidInvocation, "objects do not cross in replies");
    auto frame = Codec::encodeFrame(std::move(message).toValue(), limits_);
    if (!frame)
        return sendReplyError(callId, XPCError::Code::messageTooLarge, "the reply does not fit in one frame");
    if (!write(*frame))
        invalidate(true);
}

void Connection::sendReplyError(std::uint64_t callId, XPCError::Code code, const std::string& why)
{
    Message message;
    message.kind = Message::Kind::replyError;
    message.callId = callId;
    message.errorCode = static_cast<std::int64_t>(code);
    message.error = why;
    if (auto frame = Codec::encodeFrame(std::move(message).toValue(), limits_); frame && !write(*frame))
        invalidate(true);
}

// True means sent or, before resume() has finished, held for later. writeMutex_ stays locked for
// the whole send so that two frames never mix; mutex_ is released first, so a slow peer does not
// block the rest of the connection.
bool Connection::write(const std::string& frame)
{
    std::lock_guard writing(writeMutex_);
    int socket;
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::invalid)
            return false;
        if (state_ == State::suspended) {
            held_.push_back(frame);
            return true;
        }
        socket = socket_;
    }
    return xpcsocket::sendAll(socket, frame);
}

// Runs on its own thread, the one place frames are read. Every way out of the loop ends in
// invalidate(true); `why` is set only when the peer broke the protocol, not when the stream just
// ended.
void Connection::readLoop()
{
    int socket;
    {
        std::lock_guard lock(mutex_);
        socket = socket_;
    }
    std::string why;
    for (;;) {
        if (!waitForRoom(socket)) break;
        if (!waitForFrame(socket)) {
            SWEEPORA_SYSLOG(notice, "XPC connection closed after being idle");
            break;
        }
        std::string header(Codec::headerSize, '\0');
        if (!xpcsocket::readExact(socket, header.data(), header.size()))
            break;
        auto length = Codec::frameLength(header, limits_);
        if (!length) {
            why = "frame too large";
            break;
        }
        // Grows with what arrives, so a header alone cannot make us reserve the limit.
        std::string payload;
        bool complete = true;
        while (payload.size() < *length && complete) {
            const auto offset = payload.size();
            // Grows by at most 1 MiB ahead of the data: a frame of 2.5 MiB resizes to 1, 2 and
            // then 2.5 MiB, each step after the one before has arrived.
            payload.resize(offset + std::min(readChunk, *length - offset));
            complete = xpcsocket::readExact(socket, payload.data() + offset, payload.size() - offset);
        }
        if (!complete)
            break;
        auto decoded = Codec::decode(payload, limits_);
        std::optional<Message> message;
        if (decoded.value)
            message = Message::fromValue(std::move(*decoded.value));
        if (!message) {
            why = decoded.value ? "not a message" : decoded.error;
            break;
        }
        // What the message holds decoded, not what it took on the wire, is what waits in memory.
        {
            std::lock_guard lock(mutex_);
            // Added before the task is queued; otherwise handled() could subtract first and wrap
            // the unsigned count.
            unhandled_ += decoded.size;
        }
        queue_.async([self = shared_from_this(), message = std::move(*message), bytes = decoded.size]() mutable {
            self->handle(std::move(message));
            self->handled(bytes);
        });
    }
    // A connection already ended on this side is not reported as the peer's fault.
    if (!why.empty() && isValid())
        SWEEPORA_SYSLOG(notice, "XPC connection closed on a malformed frame: " + why);
    invalidate(true);
}

// The test comes before a frame is read, so the total may pass the limit by one frame: with the
// defaults and 15 MiB waiting, another that decodes to as much as 48 MiB is still taken.
bool Connection::waitForRoom(int socket) {
    std::unique_lock lock(mutex_);
    while (unhandled_ >= limits_.maxQueuedBytes) {
        // The reader reads nothing meanwhile, so it looks for the peer's leaving itself.
        handled_.wait_for(lock, std::chrono::milliseconds(100));
        // Looked at on every wake, at the latest after 100 ms, because invalidate() does not
        // signal handled_.
        if (state_ == State::invalid || xpcsocket::peerHungUp(socket)) return false;
    }
    return true;
}

bool Connection::waitForFrame(int socket) {
    if (idleTimeout_.count() <= 0) return true;
    // Each round waits a full period, and work in progress merely starts another. With a timeout
    // of 30 s and a reply that comes at 31 s, the connection closes at 60 s at the earliest.
    while (!xpcsocket::waitReadable(socket, idleTimeout_)) {
        std::lock_guard lock(mutex_);
        // Idle means no message queued or running, no call waiting for the peer and no reply owed
        // to it.
        if (unhandled_ == 0 && pending_.empty() && unanswered_ == 0) return false;
    }
    return true;
}

void Connection::owesReply(bool owed) {
    std::lock_guard lock(mutex_);
    owed ? ++unanswered_ : --unanswered_;
}

void Connection::handled(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    unhandled_ -= bytes;
    handled_.notify_all();
}

void Connection::handle(Message message)
{
    if (message.kind == Message::Kind::invoke)
        handleInvocation(std::move(message));
    else
        handleReply(std::move(message));
}

// Resolves the target, checks the call against the interface and then runs it. The shared pointers
// are copied under the lock, so the object outlives an invalidation that lets go of it during the
// call.
void Connection::handleInvocation(Message message)
{
    std::shared_ptr<ExportedObject> object;
    std::shared_ptr<const Interface> interface;
    {
        std::lock_guard lock(mutex_);
        // Messages still queued when the connection ended are dropped here.
        if (state_ != State::active)
            return;
        if (message.target == 0) {
            object = exportedObject_;
            interface = exportedInterface_;
        } else if (auto it = passed_.find(message.target); it != passed_.end()) {
            object = it->second.object;
            interface = it->second.interface;
        }
    }
    // A call that expects no reply has nowhere to send the reason, so it is just logged.
    auto refuse = [&](const std::string& why) {
        SWEEPORA_SYSLOG(notice, "XPC invocation refused: " + why);
        if (message.callId)
            sendReplyError(message.callId, XPCError::Code::invalidInvocation, why);
    };
    if (!object || !interface)
        return refuse("no object " + std::to_string(message.target) + " for " + message.method);
    auto why = interface->checkInvocation(message.method, message.arguments);
    if (why.empty() && !object->handles(message.method))
        why = "no handler for " + message.method;
    const Interface::Method* declared = interface->method(message.method);
    // Both ends must agree on whether a reply is due: a declared reply with id 0 is refused, and
    // so is an id of 7 on a method without one.
    if (why.empty() && declared->reply.has_value() != (message.callId != 0))
        why = message.method + (message.callId ? " takes no reply" : " needs a reply");
    if (!why.empty())
        return refuse(why);

    Invocation invocation;
    invocation.method = std::move(message.method);
    invocation.requestId = message.requestId;
    invocation.connection = shared_from_this();
    for (std::size_t i = 0; i < message.arguments.size(); ++i) {
        auto& argument = message.arguments[i];
        // The proxy's target is the number the peer gave the object, so calls on it travel back
        // and are found in the peer's passed_. They carry the request id of this invocation.
        if (argument.type() == XPCValue::Type::Object)
            argument.asObject().proxy = std::make_shared<RemoteProxy>(
                weak_from_this(), argument.asObject().wireId, declared->objectArguments.at(i), message.requestId,
                nullptr);
    }
    invocation.arguments = std::move(message.arguments);
    // From here the call is sure to be settled while the connection lasts: if the handler lets
    // every copy go unanswered, ReplyState sends the error.
    if (message.callId)
        invocation.reply = Reply(std::make_shared<ReplyState>(weak_from_this(), message.callId));
    try {
        // The handler may copy the reply and answer after returning, from another thread;
        // unanswered_ counts it until then.
        object->invoke(invocation);
    } catch (const XPCTypeError& error) {
        // A peer's values that a handler could not use; the unanswered reply tells the caller.
        SWEEPORA_SYSLOG(notice, "XPC invocation " + invocation.method + " failed: " + error.what());
    }
}

void Connection::handleReply(Message message)
{
    Pending call;
    {
        std::lock_guard lock(mutex_);
        auto it = pending_.find(message.callId);
        // An id that was never given out or is already settled is ignored.
        if (it == pending_.end())
            return;
        // Moved out and erased before any handler runs, so a repeated reply finds nothing and the
        // handler may make new calls without meeting mutex_.
        call = std::move(it->second);
        pending_.erase(it);
    }
    if (message.kind == Message::Kind::replyError) {
        if (call.error)
            call.error({codeFromWire(message.errorCode), message.error});
        return;
    }
    // Compared with the types recorded when the call was sent. On a mismatch the error handler
    // runs instead of the reply handler, never both.
    auto why = Interface::mismatch(call.replyTypes, message.arguments);
    if (!why.empty()) {
        if (call.error)
            call.error({XPCError::Code::invalidInvocation, "reply: " + why});
        return;
    }
    if (call.reply)
        call.reply(message.arguments);
}

}  // namespace platform
