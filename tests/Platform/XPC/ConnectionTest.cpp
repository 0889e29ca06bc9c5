/*
 * Runs two connections in one process over a socket pair: the server exports an object, the client
 * calls it through a proxy, and results and errors are collected as lines in an Events list. The
 * tests cover replies, objects passed along and called back, refusals by interface or size, and
 * above all the end of a connection: which handlers run, how often, in what order, and when
 * invalidate() may return. Both ends start suspended, so a test can set its handlers before it
 * resumes them. Tests wait for a number of events and then compare the exact lines.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Platform/XPC/Connection.h"
#include "XPCTestSupport.h"

using namespace platform;
using xpctest::Events;
using xpctest::Type;

namespace {

std::string describe(const XPCError& error)
{
    // There is no default case, so the compiler can warn when a new code has no text here. The
    // last return covers values outside the enumeration.
    switch (error.code) {
    case XPCError::Code::connectionInvalid: return "error:invalid";
    case XPCError::Code::replyDropped: return "error:dropped";
    case XPCError::Code::invalidInvocation: return "error:invocation";
    case XPCError::Code::messageTooLarge: return "error:too large";
    }
    return "error:?";
}

// A server and a client on the two ends of a socket pair.
class ConnectionPair : public ::testing::Test {
protected:
    // Nothing is resumed yet: tests first replace service handlers or the remote interface.
    void SetUp() override
    {
        auto [serverSocket, clientSocket] = Connection::makeSocketPair();
        ASSERT_GE(serverSocket, 0);
        server = Connection::adopt(serverSocket);
        client = Connection::adopt(clientSocket);
        service = std::make_shared<ExportedObject>();
        service->setHandler("ping", [](Invocation& call) { call.reply({"pong"}); });
        service->setHandler("echo:", [](Invocation& call) { call.reply({call.arguments[0]}); });
        server->setExportedInterface(xpctest::serviceInterface());
        server->setExportedObject(service);
        client->setRemoteObjectInterface(xpctest::serviceInterface());
    }
    // Many tests have already invalidated an end by now, so this relies on a second invalidate()
    // being harmless. The client pointer must not be null here.
    void TearDown() override
    {
        client->invalidate();
        server->invalidate();
    }
    void resumeBoth()
    {
        server->resume();
        client->resume();
    }
    // The handler refers to the caller's Events, which therefore has to outlive the calls made
    // through this proxy.
    std::shared_ptr<RemoteProxy> proxy(Events& events)
    {
        return client->remoteObjectProxyWithErrorHandler(
            [&events](const XPCError& error) { events.add(describe(error)); });
    }

    std::shared_ptr<Connection> server, client;
    std::shared_ptr<ExportedObject> service;
};

TEST_F(ConnectionPair, RepliesCarryValuesByteExact)
{
    resumeBoth();
    Events events;
    const XPCValue::Dictionary request{{"/tmp/\xff\xfe%2F", XPCValue::Array{1, 2}}, {"k", XPCValue::data("\0")}};
    XPCValue echoed;
    proxy(events)->call("echo:", {request}, [&](XPCValue::Array& reply) {
        // Stored before the event is added, because the test reads it as soon as the wait for that
        // event ends.
        echoed = reply[0];
        events.add("echoed");
    });
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.lines(), std::vector<std::string>{"echoed"});
    EXPECT_EQ(echoed, XPCValue(request));
    ASSERT_TRUE(client->peer());
    // Both ends belong to this process, so the peer's process id is our own.
    EXPECT_EQ(client->peer()->pid, static_cast<std::int32_t>(getpid()));
}

TEST_F(ConnectionPair, RoutesRepliesOfConcurrentCallsByCallId)
{
    // The server answers the second call before the first.
    std::vector<Reply> held;
    service->setHandler("echo:", [&](Invocation& call) {
        // Keeping a copy of the reply lets the handler return without answering. The first call
        // waits in held until the second arrives.
        held.push_back(call.reply);
        if (held.size() == 2) {
            // The later call is answered first; were replies matched by order of arrival, the
            // first caller would get 2.
            held[1]({XPCValue::Dictionary{{"answer", 2}}});
            held[0]({XPCValue::Dictionary{{"answer", 1}}});
        }
    });
    resumeBoth();
    Events events;
    auto remote = proxy(events);
    std::thread first([&] {
        remote->call("echo:", {XPCValue::Dictionary{{"ask", 1}}}, [&](XPCValue::Array& reply) {
            events.add("first got " + std::to_string(reply[0].asDictionary().at("answer").asInt64()));
        });
    });
    // Joined before the second call is made, so that ask 1 is the one stored in held[0].
    first.join();
    remote->call("echo:", {XPCValue::Dictionary{{"ask", 2}}}, [&](XPCValue::Array& reply) {
        events.add("second got " + std::to_string(reply[0].asDictionary().at("answer").asInt64()));
    });
    ASSERT_TRUE(events.waitFor(2));
    EXPECT_EQ(events.lines(), (std::vector<std::string>{"second got 2", "first got 1"}));
}

TEST_F(ConnectionPair, PassedObjectIsCalledBackOverTheSameConnection)
{
    Events progressEvents;
    auto progress = std::make_shared<ExportedObject>();
    progress->setHandler("processed:size:", [&](Invocation& call) {
        progressEvents.add(call.arguments[0].asString() + " " + std::to_string(call.arguments[1].asInt64()) +
                           " request " + std::to_string(call.requestId) +
                           (call.connection == client ? " on client" : " elsewhere"));
    });
    progress->setHandler("finished:", [&](Invocation& call) {
        progressEvents.add("finished " + std::to_string(call.arguments[0].asInt64()));
    });
    Events serverEvents;
    service->setHandler("run:progress:", [&](Invocation& call) {
        // The passed object arrives as a proxy, and calls on it travel back to the client. The new
        // error handler is needed to see the refused ping below.
        auto receiver = call.arguments[1].asProxy()->withErrorHandler(
            [&](const XPCError& error) { serverEvents.add(describe(error)); });
        EXPECT_TRUE(receiver->conformsTo("Progress"));
        // Dictionary keys come out in order, so /a with its two indices is reported before /b with
        // one.
        for (const auto& [path, indices] : call.arguments[0].asDictionary())
            receiver->call("processed:size:", {path, std::int64_t(indices.asArray().size())});
        receiver->call("ping", {});  // not in the receiver's interface
        receiver->call("finished:", {std::int64_t{1}});
    });
    resumeBoth();

    Events events;
    // The request id is set only here. The handlers see 77 again although the server never passes
    // it on itself, so it must follow the call into the calls made from its handler.
    auto remote = proxy(events)->withRequestId(77);
    const XPCValue::Dictionary folders{{"/a", XPCValue::Array{0, 1}}, {"/b\x80", XPCValue::Array{2}}};
    remote->call("run:progress:", {folders, XPCValue::object(progress)});
    remote->call("run:progress:", {folders, XPCValue::object(progress)});  // the same object again
    // Each run gives two paths and one finish on the client and one refused ping on the server:
    // six and two in total. The two lists fill independently and need a wait each.
    ASSERT_TRUE(progressEvents.waitFor(6));
    ASSERT_TRUE(serverEvents.waitFor(2));
    EXPECT_EQ(progressEvents.lines(),
              (std::vector<std::string>{"/a 2 request 77 on client", "/b\x80 1 request 77 on client", "finished 1",
                                        "/a 2 request 77 on client", "/b\x80 1 request 77 on client", "finished 1"}));
    EXPECT_EQ(serverEvents.lines(), (std::vector<std::string>{"error:invocation", "error:invocation"}));
    EXPECT_TRUE(events.lines().empty());
}

TEST_F(ConnectionPair, CallsOnADeadConnectionFailExactlyOnce)
{
    resumeBoth();
    Events handlers;
    client->setInvalidationHandler([&] { handlers.add("invalidated"); });
    client->setInterruptionHandler([&] { handlers.add("interrupted"); });
    client->invalidate();
    // The second call must not run the invalidation handler again.
    client->invalidate();
    Events events;
    auto remote = proxy(events);
    // One call expects a reply and the other does not, yet both must report the dead connection to
    // the error handler, once each.
    remote->call("ping", {}, [&](XPCValue::Array&) { events.add("reply"); });
    remote->call("notify:", {"x"});
    ASSERT_TRUE(events.waitFor(2));
    // Lets a surplus event arrive before the lines are compared; waiting for two would not notice
    // a third.
    xpctest::drain(client);
    EXPECT_EQ(events.lines(), (std::vector<std::string>{"error:invalid", "error:invalid"}));
    EXPECT_EQ(handlers.lines(), std::vector<std::string>{"invalidated"});  // ours, not the peer's doing
    EXPECT_FALSE(client->isValid());
}

TEST_F(ConnectionPair, PendingRepliesFailWhenThePeerGoesAway)
{
    Events served;
    std::vector<Reply> held;
    service->setHandler("echo:", [&](Invocation& call) {
        // Holding the reply matters: letting it go would report a dropped reply instead of an
        // invalid connection.
        held.push_back(call.reply);  // never answered
        served.add("held");
    });
    Events handlers;
    client->setInterruptionHandler([&] { handlers.add("interrupted"); });
    client->setInvalidationHandler([&] { handlers.add("invalidated"); });
    resumeBoth();
    Events events;
    proxy(events)->call("echo:", {XPCValue::Dictionary{}}, [&](XPCValue::Array&) { events.add("reply"); });
    // The call must have reached the server before that end goes away, or no reply would be
    // pending there.
    ASSERT_TRUE(served.waitFor(1));
    server->invalidate();
    ASSERT_TRUE(handlers.waitFor(2));
    xpctest::drain(client);
    EXPECT_EQ(events.lines(), std::vector<std::string>{"error:invalid"});
    // When the peer ends the connection both handlers run, interruption first; a connection
    // invalidated from our own side reports only the invalidation.
    EXPECT_EQ(handlers.lines(), (std::vector<std::string>{"interrupted", "invalidated"}));
    // The server's handler fills held, so that side is drained before the list is cleared here.
    xpctest::drain(server);
    held.clear();  // a reply let go of after the end sends nothing and breaks nothing
}

// Whoever invalidates may free what the handlers use: none may run once invalidate() returns.
TEST_F(ConnectionPair, InvalidateReturnsOnlyWhenTheHandlersHaveRun)
{
    Events started;
    std::atomic<bool> finished{false};
    client->setInterruptionHandler([&] {
        started.add("interrupted");
        // The pause keeps the handler busy while the main thread calls invalidate(). If that
        // returned early, finished would still be false. It is atomic because two threads use it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        finished = true;
    });
    resumeBoth();
    server->invalidate();
    ASSERT_TRUE(started.waitFor(1));
    client->invalidate();  // while the peer's end is still being handled
    EXPECT_TRUE(finished);
}

TEST_F(ConnectionPair, InvalidateRunsTheHandlersNotYetBegun)
{
    Events events;
    client->setInvalidationHandler([&] { events.add("invalidated"); });
    client->resume();  // the server never reads: the call stays pending
    proxy(events)->call("ping", {}, [&](XPCValue::Array&) { events.add("reply"); });
    // The lines are read right after this without a wait: the pending call must have failed and
    // the invalidation handler have run, in that order, by the time it returns.
    client->invalidate();
    EXPECT_EQ(events.lines(), (std::vector<std::string>{"error:invalid", "invalidated"}));
}

// A handler may end its own connection (a request is over): it must not wait for itself.
TEST_F(ConnectionPair, AHandlerMayInvalidateItsOwnConnection)
{
    resumeBoth();
    Events events;
    client->setInvalidationHandler([&] { events.add("invalidated"); });
    proxy(events)->call("ping", {}, [&](XPCValue::Array&) {
        // Called from inside the reply handler, where waiting for running handlers would never
        // end. The invalidation handler runs only after this one is done, so "reply" comes first
        // although it is added after the call.
        client->invalidate();
        events.add("reply");
    });
    ASSERT_TRUE(events.waitFor(2));
    EXPECT_EQ(events.lines(), (std::vector<std::string>{"reply", "invalidated"}));
}

TEST_F(ConnectionPair, ADroppedReplyReachesTheErrorHandler)
{
    // Neither answers nor keeps the reply, so it is gone once the handler returns. That fails this
    // one call and leaves the connection usable.
    service->setHandler("ping", [](Invocation&) {});
    resumeBoth();
    Events events;
    proxy(events)->call("ping", {}, [&](XPCValue::Array&) { events.add("reply"); });
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.lines(), std::vector<std::string>{"error:dropped"});
    EXPECT_TRUE(client->isValid());
}

TEST_F(ConnectionPair, RefusesInvocationsOutsideTheInterface)
{
    Events served;
    service->setHandler("notify:", [&](Invocation& call) { served.add("notify " + call.arguments[0].asString()); });
    // The client believes in methods and argument kinds the server does not export.
    auto wider = std::make_shared<Interface>("Service");
    // The client's own checks pass with this interface, so it is up to the server to refuse secret
    // and notify: with an integer. For ping the declared reply kind is wrong, as the service
    // answers with a string.
    wider->addMethod("ping", {}, {Type::Int64});
    wider->addMethod("notify:", {Type::Int64});
    wider->addMethod("secret", {}, {});
    client->setRemoteObjectInterface(wider);
    resumeBoth();

    Events events;
    auto remote = proxy(events);
    remote->call("secret", {}, [&](XPCValue::Array&) { events.add("secret answered"); });
    ASSERT_TRUE(events.waitFor(1));
    remote->call("ping", {}, [&](XPCValue::Array&) { events.add("pong accepted"); });  // reply kind mismatch
    ASSERT_TRUE(events.waitFor(2));
    // No reply is expected, so the server's refusal is not reported back. The four errors are
    // those of secret, the mismatched pong, the ping with one argument and the unknown method.
    remote->call("notify:", {std::int64_t{5}});
    remote->call("ping", {std::int64_t{1}});                          // wrong count, refused locally
    remote->call("nothing", {});                                      // unknown, refused locally
    ASSERT_TRUE(events.waitFor(4));
    EXPECT_EQ(events.lines(), std::vector<std::string>(4, "error:invocation"));

    client->setRemoteObjectInterface(xpctest::serviceInterface());
    client->remoteObjectProxy()->call("notify:", {"after"});
    // Sent over the same connection after the ill-typed notify:, so by the time this one is served
    // the earlier one has had its turn.
    ASSERT_TRUE(served.waitFor(1));
    EXPECT_EQ(served.lines(), std::vector<std::string>{"notify after"});  // the ill-typed one never ran
    EXPECT_TRUE(server->isValid());
}

TEST_F(ConnectionPair, HoldsCallsUntilResumedAndFailsWithoutConnection)
{
    Events events;
    // Called before either end is resumed; the call must be kept and go out later instead of
    // failing.
    proxy(events)->call("ping", {}, [&](XPCValue::Array& reply) { events.add(reply[0].asString()); });
    resumeBoth();
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.lines(), std::vector<std::string>{"pong"});

    auto orphan = proxy(events);
    client->invalidate();
    // Handlers still queued finish before the test gives up its reference to the connection.
    xpctest::drain(client);
    client.reset();
    // This pair only gives TearDown a connection to invalidate. No connection adopts the other
    // socket, so it is closed by hand.
    auto [a, b] = Connection::makeSocketPair();
    close(b);
    client = Connection::adopt(a);  // for TearDown
    // The proxy is used after its connection has ended and must report that through its error
    // handler. The wait is for two events because "pong" was the first.
    orphan->call("ping", {}, [&](XPCValue::Array&) { events.add("reply"); });
    ASSERT_TRUE(events.waitFor(2));
    EXPECT_EQ(events.lines().back(), "error:invalid");
}

TEST_F(ConnectionPair, OversizedCallFailsLocally)
{
    auto [a, b] = Connection::makeSocketPair();
    CodecLimits small;
    small.maxFrameSize = 128;
    // Only the sending end has the small limit. The argument alone is 200 bytes against 128, so
    // the call fails before anything is sent and the connection stays valid.
    auto limited = Connection::adopt(a, small);
    auto peer = Connection::adopt(b);
    limited->setRemoteObjectInterface(xpctest::serviceInterface());
    limited->resume();
    peer->resume();
    Events events;
    limited->remoteObjectProxyWithErrorHandler([&](const XPCError& error) { events.add(describe(error)); })
        ->call("notify:", {std::string(200, 'x')});
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.lines(), std::vector<std::string>{"error:too large"});
    EXPECT_TRUE(limited->isValid());
    // TearDown knows only the fixture's own pair, so this one has to be ended here.
    limited->invalidate();
    peer->invalidate();
}

}  // namespace
