#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <grp.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <thread>

#include "Platform/XPC/Listener.h"
#include "Platform/XPC/Socket.h"
#include "XPCTestSupport.h"
#include "tests/Support/TempDir.h"

using namespace platform;
using xpctest::Events;

namespace {

constexpr std::uint32_t nobody = 65534;
constexpr std::uint32_t stranger = 65533;

// Accepts every connection it is offered and serves "ping" on it.
class PingDelegate : public ListenerDelegate {
public:
    bool shouldAcceptNewConnection(const std::shared_ptr<Connection>& connection) override
    {
        offered.add("offered");
        auto service = std::make_shared<ExportedObject>();
        service->setHandler("ping", [this](Invocation& call) {
            served.add("ping");
            if (answersLater) {
                std::thread([reply = call.reply, takes = pingTakes] {
                    std::this_thread::sleep_for(takes);
                    reply({"pong"});
                }).detach();
                return;
            }
            std::this_thread::sleep_for(pingTakes);
            // A copy: the test may end, and the delegate with it, as soon as it lets the ping go.
            if (const auto heldUntil = pingHeldUntil; heldUntil.valid()) heldUntil.wait();
            call.reply({"pong"});
        });
        connection->setExportedInterface(xpctest::serviceInterface());
        connection->setExportedObject(service);
        connection->resume();
        return true;
    }
    Events offered, served;
    std::chrono::milliseconds pingTakes{0};
    std::shared_future<void> pingHeldUntil;  // when set, a ping is answered (in its handler) once it is ready
    bool answersLater = false;  // from a thread of its own, the handler having returned
};

class ListenerTest : public ::testing::Test {
public:
    std::shared_ptr<Listener> start(ListenerOptions options = {})
    {
        std::string error;
        auto listener = Listener::listen(socketPath(), std::move(options), &error);
        EXPECT_TRUE(listener) << error;
        if (listener) {
            listener->setDelegate(delegate);
            listener->resume();
            listeners.push_back(listener);
        }
        return listener;
    }
    void TearDown() override
    {
        for (auto& listener : listeners)
            listener->invalidate();
    }
    std::string socketPath() const { return dir / "run/helper.sock"; }

    // Whether a fresh client gets its ping answered.
    bool pingAnswered()
    {
        auto connection = Connection::connectTo(socketPath());
        connection->setRemoteObjectInterface(xpctest::serviceInterface());
        Events events;
        connection->remoteObjectProxyWithErrorHandler([&](const XPCError&) { events.add("error"); })
            ->call("ping", {}, [&](XPCValue::Array& reply) { events.add(reply[0].asString()); });
        connection->resume();
        events.waitFor(1);
        connection->invalidate();
        return events.lines() == std::vector<std::string>{"pong"};
    }

    // Runs the peer client against the listener, as `uid` when given; its exit status.
    int runPeerClient(const std::string& program, std::optional<std::uint32_t> uid = std::nullopt)
    {
        const std::string path = socketPath();  // nothing may allocate after the fork
        const pid_t child = fork();
        if (child == 0) {
            if (uid && (setgid(*uid) != 0 || setuid(*uid) != 0))
                _exit(70);
            execl(program.c_str(), program.c_str(), path.c_str(), static_cast<char*>(nullptr));
            _exit(71);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    testsupport::TempDir dir;
    std::shared_ptr<PingDelegate> delegate = std::make_shared<PingDelegate>();
    std::vector<std::shared_ptr<Listener>> listeners;
};

int rawConnect(const std::string& path)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Sends `bytes` (then ends the stream when `halfClose`) and waits for the listener's side to
// close: true when it did.
bool closedAfterSending(const std::string& path, const std::string& bytes, bool halfClose)
{
    int fd = rawConnect(path);
    if (fd < 0)
        return false;
    timeval timeout{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    bool closed = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    if (halfClose)
        shutdown(fd, SHUT_WR);
    char byte;
    closed = closed && recv(fd, &byte, 1, 0) == 0;
    close(fd);
    return closed;
}

// Holds `count` connections to the listener at `path` as `uid`, from a child process, until
// release() or the end of the holder.
class ConnectionHolder {
public:
    ConnectionHolder(const std::string& path, std::uint32_t uid, int count) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        int ready[2], done[2];
        if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(done, O_CLOEXEC) != 0) return;
        child_ = fork();
        if (child_ == 0) {  // nothing may allocate after the fork
            close(ready[0]);
            close(done[1]);
            if (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0) _exit(70);
            for (int i = 0; i < count; ++i) {
                int fd = socket(AF_UNIX, SOCK_STREAM, 0);
                if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(71);
            }
            char byte = 1;
            if (write(ready[1], &byte, 1) != 1 || read(done[0], &byte, 1) < 0) _exit(72);
            _exit(0);
        }
        close(ready[1]);
        close(done[0]);
        release_ = done[1];
        char byte;
        held_ = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
    }
    ~ConnectionHolder() { release(); }
    bool held() const { return held_; }
    void release() {
        if (child_ <= 0) return;
        close(release_);
        waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool held_ = false;
};

TEST_F(ListenerTest, MalformedOrOversizedFramesCloseOnlyThatConnection)
{
    start();
    const std::string valid = *Codec::encodeFrame(XPCValue::Dictionary{{"k", std::int64_t{1}}}, CodecLimits{});
    struct Attack {
        const char* name;
        std::string bytes;
        bool halfClose;
    };
    const std::vector<Attack> attacks = {
        {"length beyond the limit", std::string("\x7f\xff\xff\xff", 4), false},
        {"garbage payload", std::string("\x00\x00\x00\x03\x0b\x0b\x0b", 7), false},
        {"valid value, not a message", valid, false},
        {"frame cut short", std::string("\x00\x00\x00\x10\x08", 5), true},
    };
    for (const auto& attack : attacks)
        EXPECT_TRUE(closedAfterSending(socketPath(), attack.bytes, attack.halfClose)) << attack.name;
    EXPECT_TRUE(pingAnswered());
    EXPECT_TRUE(delegate->served.waitFor(1));
}

TEST_F(ListenerTest, HandsOutAnEndpointToConnectBack)
{
    auto listener = start();
    auto endpoint = Endpoint::fromValue(listener->endpoint().toValue());
    ASSERT_TRUE(endpoint);
    EXPECT_EQ(endpoint->socketPath, socketPath());
    EXPECT_FALSE(Endpoint::fromValue(XPCValue()));
    EXPECT_FALSE(Endpoint::fromValue(XPCValue::Dictionary{{"endpoint.socketPath", std::int64_t{1}}}));

    auto connection = Connection::connectTo(*endpoint);
    connection->setRemoteObjectInterface(xpctest::serviceInterface());
    Events events;
    connection->remoteObjectProxy()->call("ping", {}, [&](XPCValue::Array& reply) { events.add(reply[0].asString()); });
    connection->resume();
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.lines(), std::vector<std::string>{"pong"});
    ASSERT_TRUE(connection->peer());
    EXPECT_EQ(connection->peer()->executablePath, std::filesystem::canonical("/proc/self/exe").string());
    connection->invalidate();
}

// A listener that is not there, or not the one required: the call fails and the connection
// ends without having been interrupted by a peer.
TEST_F(ListenerTest, AClientChecksTheListenerBeforeSending)
{
    start();
    struct Case {
        const char* name;
        std::string path;
        PeerRequirement requirement;
    };
    const std::vector<Case> cases = {
        {"no listener", dir / "run/absent.sock", {}},
        {"listener of another user", socketPath(), {{geteuid() + 1}, {}, false}},
        {"listener of another program", socketPath(), {{}, "/bin/sh", false}},
    };
    for (const auto& c : cases) {
        auto connection = Connection::connectTo(c.path);
        connection->setRemoteObjectInterface(xpctest::serviceInterface());
        connection->setPeerRequirement(c.requirement);
        Events events;
        connection->setInterruptionHandler([&] { events.add("interrupted"); });
        connection->setInvalidationHandler([&] { events.add("invalidated"); });
        connection->remoteObjectProxyWithErrorHandler([&](const XPCError&) { events.add("error"); })
            ->call("ping", {}, [&](XPCValue::Array&) { events.add("reply"); });
        connection->resume();
        ASSERT_TRUE(events.waitFor(2)) << c.name;
        xpctest::drain(connection);
        EXPECT_EQ(events.lines(), (std::vector<std::string>{"error", "invalidated"})) << c.name;
    }
    EXPECT_TRUE(delegate->served.lines().empty());
}

TEST_F(ListenerTest, PlacesTheSocketInAFolderOnlyItsOwnerCanChange)
{
    ListenerOptions options;
    options.socketMode = 0600;
    auto listener = start(options);
    struct stat folder{}, socketFile{};
    ASSERT_EQ(lstat((dir / "run").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 07777, 0755u);
    EXPECT_EQ(folder.st_uid, geteuid());
    ASSERT_EQ(lstat(socketPath().c_str(), &socketFile), 0);
    EXPECT_TRUE(S_ISSOCK(socketFile.st_mode));
    EXPECT_EQ(socketFile.st_mode & 0777, 0600u);
    listener->invalidate();
    EXPECT_NE(access(socketPath().c_str(), F_OK), 0);  // removed with the listener

    std::string error;
    chmod((dir / "run").c_str(), 0777);
    EXPECT_FALSE(Listener::listen(socketPath(), {}, &error));
    EXPECT_NE(error.find("writable by others"), std::string::npos) << error;
    chmod((dir / "run").c_str(), 0755);

    dir.write("run/helper.sock", "not a socket");
    EXPECT_FALSE(Listener::listen(socketPath(), {}, &error));
    EXPECT_NE(error.find("not a socket"), std::string::npos) << error;

    std::filesystem::create_directory_symlink(dir / "run", dir / "link");
    EXPECT_FALSE(Listener::listen(dir / "link/other.sock", {}, &error));
}

TEST_F(ListenerTest, ADelegateThatRefusesClosesTheConnection)
{
    class Refuser : public ListenerDelegate {
        bool shouldAcceptNewConnection(const std::shared_ptr<Connection>&) override { return false; }
    };
    auto refuser = std::make_shared<Refuser>();
    auto listener = start();
    listener->setDelegate(refuser);
    EXPECT_FALSE(pingAnswered());
}

// CI runs as root: the refused peers are another program, and the expected program as nobody.
class PeerRefusal : public ListenerTest {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "needs root to run a peer as another user";
        chmod(dir.path().c_str(), 0755);  // nobody must reach the socket for the check to matter
    }
};

TEST_F(PeerRefusal, AcceptsOnlyTheExpectedProgramAndUser)
{
    ListenerOptions options;
    options.requirement = {{0}, XPC_PEER_CLIENT, true};
    start(options);
    EXPECT_EQ(runPeerClient(XPC_PEER_CLIENT), 0);
    EXPECT_EQ(runPeerClient(XPC_PEER_CLIENT, nobody), 1);
    ASSERT_TRUE(delegate->offered.waitFor(1));
    EXPECT_EQ(delegate->offered.lines().size(), 1u);  // the refused peer never reached the delegate
    EXPECT_EQ(delegate->served.lines().size(), 1u);
}

// The uid is the gate: a peer of a uid not allowed is refused before its process is looked at.
TEST_F(PeerRefusal, ARefusedUidCostsNoLookAtItsProcess) {
    std::string error;
    auto listening = xpcsocket::listenOn(socketPath(), 0666, error);
    ASSERT_GE(listening.socket, 0) << error;
    ConnectionHolder holder(socketPath(), nobody, 1);
    ASSERT_TRUE(holder.held());
    int peer = accept4(listening.socket, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(peer, 0);
    PeerInfo info;
    EXPECT_EQ(PeerCheck::refusal(peer, {{0}, XPC_PEER_CLIENT, true}, &info), "uid 65534 is not allowed");
    EXPECT_EQ(info.uid, nobody);
    EXPECT_EQ(info.executablePath, "");
    close(peer);
    close(listening.socket);
}

TEST_F(PeerRefusal, RefusesAnotherExecutable)
{
    ListenerOptions options;
    options.requirement.executablePath = std::filesystem::canonical("/proc/self/exe").string();
    start(options);
    EXPECT_EQ(runPeerClient(XPC_PEER_CLIENT), 1);
    EXPECT_TRUE(delegate->offered.lines().empty());
    EXPECT_TRUE(pingAnswered());  // the test program itself is the expected one
}

TEST_F(PeerRefusal, RefusesAnExecutableNotOwnedByRoot)
{
    const std::string copy = dir / "client";
    std::filesystem::copy_file(XPC_PEER_CLIENT, copy);
    chmod(copy.c_str(), 0755);
    ListenerOptions options;
    options.requirement = {{}, copy, true};
    start(options);
    ASSERT_EQ(chown(copy.c_str(), nobody, nobody), 0);
    EXPECT_EQ(runPeerClient(copy), 1);
    ASSERT_EQ(chown(copy.c_str(), 0, 0), 0);
    chmod(copy.c_str(), 0775);  // group-writable is not root's alone
    EXPECT_EQ(runPeerClient(copy), 1);
    chmod(copy.c_str(), 0755);
    EXPECT_EQ(runPeerClient(copy), 0);
}

// A program the user built in its own folder: that user may run its own copy, nobody else's.
TEST_F(PeerRefusal, AcceptsAnExecutableOwnedByThePeerItselfWhenAllowed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run the client as another user";
    const std::string copy = dir / "client";
    std::filesystem::copy_file(XPC_PEER_CLIENT, copy);
    chmod(copy.c_str(), 0755);
    ListenerOptions options;
    options.requirement = {{nobody}, copy, true};
    options.requirement.allowPeerOwnedExecutable = true;
    start(options);
    ASSERT_EQ(chown(copy.c_str(), nobody, nobody), 0);
    EXPECT_EQ(runPeerClient(copy, nobody), 0);
    ASSERT_EQ(chown(copy.c_str(), nobody - 1, nobody - 1), 0);  // another user's program
    chmod(copy.c_str(), 0755);
    EXPECT_EQ(runPeerClient(copy, nobody), 1);
    ASSERT_EQ(chown(copy.c_str(), nobody, nobody), 0);
    chmod(copy.c_str(), 0775);  // others of its group may change it
    EXPECT_EQ(runPeerClient(copy, nobody), 1);
}

class ConnectionLimits : public PeerRefusal {};

// An authorized user that opens connection after connection must not lock anyone else out: at
// its cap it is refused, the others are served, and its places come back as its connections go.
TEST_F(ConnectionLimits, AUidAtItsCapIsRefusedWhileOthersAreServed) {
    ListenerOptions options;
    options.requirement.allowedUids = {nobody, stranger};
    options.maxConnectionsPerUid = 3;
    start(options);
    ConnectionHolder holder(socketPath(), nobody, 3);
    ASSERT_TRUE(holder.held());
    // Accepted in the listener's own time: each holds its place once it is offered.
    ASSERT_TRUE(delegate->offered.waitFor(3, std::chrono::seconds(60)));
    EXPECT_EQ(runPeerClient(XPC_PEER_CLIENT, nobody), 1);
    EXPECT_EQ(runPeerClient(XPC_PEER_CLIENT, stranger), 0);
    holder.release();
    int status = -1;
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         status != 0 && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        status = runPeerClient(XPC_PEER_CLIENT, nobody);
    }
    EXPECT_EQ(status, 0);
}

// A connection left open with nothing to do is closed; one whose request takes longer is not,
// whether its handler takes that long or answers later from elsewhere.
TEST_F(ListenerTest, ClosesAConnectionLeftIdleButNotOneAtWork) {
    ListenerOptions options;
    options.idleTimeout = std::chrono::milliseconds(300);
    start(options);
    int idle = rawConnect(socketPath());
    ASSERT_GE(idle, 0);
    timeval wait{5, 0};
    setsockopt(idle, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char byte;
    EXPECT_EQ(recv(idle, &byte, 1, 0), 0);
    close(idle);

    delegate->pingTakes = std::chrono::milliseconds(900);
    EXPECT_TRUE(pingAnswered());
    delegate->answersLater = true;
    EXPECT_TRUE(pingAnswered());
}

// Sends `frame` again and again, never waiting, until the peer has taken nothing for a while or
// `tried` bytes went; the bytes sent.
std::size_t sendUntilHeld(int fd, const std::string& frame, std::size_t tried) {
    std::size_t sent = 0;
    for (int refusals = 0; sent < tried && refusals < 20;) {
        const std::size_t offset = sent % frame.size();
        const ssize_t count = send(fd, frame.data() + offset, frame.size() - offset, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (count > 0) {
            sent += static_cast<std::size_t>(count);
            refusals = 0;
        } else {
            ++refusals;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return sent;
}

// A peer that sends faster than its messages are handled, while its first one is held until then:
// sends `argument` in notices until the connection holds them back; the bytes that went.
std::size_t sentUntilHeld(ListenerTest& test, std::size_t limit, const XPCValue& argument) {
    ListenerOptions options;
    options.limits.maxQueuedBytes = limit;
    test.start(options);
    std::promise<void> released;
    test.delegate->pingHeldUntil = released.get_future().share();
    Message ping;
    ping.method = "ping";
    ping.callId = 1;
    Message notice;
    notice.method = "notify:";
    notice.arguments = {argument};
    const std::string first = *Codec::encodeFrame(ping.toValue(), options.limits);
    const std::string frame = *Codec::encodeFrame(notice.toValue(), options.limits);

    int fd = rawConnect(test.socketPath());
    EXPECT_GE(fd, 0);
    EXPECT_TRUE(xpcsocket::sendAll(fd, first));
    EXPECT_TRUE(test.delegate->served.waitFor(1));
    const std::size_t sent = sendUntilHeld(fd, frame, std::size_t{16} << 20);
    released.set_value();
    close(fd);
    return sent;
}

// The connection stops reading at its limit, so what the peer sent waits in the socket, not in
// the listener's memory.
TEST_F(ListenerTest, APeerSendingFasterThanItIsServedIsHeldAtTheFrameLimit) {
    EXPECT_LT(sentUntilHeld(*this, 64 << 10, std::string(32 << 10, 'x')), std::size_t{2} << 20);
}

// The limit is on what the frames decode to: a notice of 10,000 empty lists takes 50 KB on the
// wire and 1.1 MB decoded, so the connection holds back after the first, and what went is what
// the socket buffers hold, far less than the limit in bytes. (Frames stay below half the socket's
// buffer, which takes each whole or not at all.)
TEST_F(ListenerTest, APeerSendingFasterThanItIsServedIsHeldAtTheDecodedLimit) {
    EXPECT_LT(sentUntilHeld(*this, 1 << 20, XPCValue::Array(10000, XPCValue::Array{})), std::size_t{640} << 10);
}

// A service manager hands the listening socket down as descriptor 3, named for one process only.
TEST(ListenerActivation, TakesTheHandedDownSocketOnlyWhenItIsForThisProcess)
{
    const pid_t child = fork();
    if (child == 0) {
        char pid[32];
        dup2(socket(AF_UNIX, SOCK_STREAM, 0), 3);
        setenv("LISTEN_FDS", "1", 1);
        std::snprintf(pid, sizeof pid, "%d", getpid() + 1);
        setenv("LISTEN_PID", pid, 1);
        if (Listener::activationSocket() != -1)
            _exit(1);
        std::snprintf(pid, sizeof pid, "%d", getpid());
        setenv("LISTEN_PID", pid, 1);
        if (Listener::activationSocket() != 3 || getenv("LISTEN_FDS") || getenv("LISTEN_PID"))
            _exit(2);
        _exit(Listener::activationSocket() == -1 ? 0 : 3);  // taken once; a child of ours gets none
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(PeerRequirementSettings, ReadsEachKeyAndRejectsBadUids)
{
    auto requirement = PeerRequirement::fromSettings(
        {{"AllowedUIDs", "0, 501"}, {"ExecutablePath", "/usr/libexec/x"}, {"RequireRootOwnedExecutable", "true"}});
    ASSERT_TRUE(requirement);
    EXPECT_EQ(requirement->allowedUids, (std::vector<std::uint32_t>{0, 501}));
    EXPECT_EQ(requirement->executablePath, "/usr/libexec/x");
    EXPECT_TRUE(requirement->requireRootOwnedExecutable);

    auto open = PeerRequirement::fromSettings({});
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->allowedUids.empty());
    EXPECT_FALSE(open->requireRootOwnedExecutable);

    for (const char* bad : {"root", "0,", "1,,2", "-1", "99999999999"})
        EXPECT_FALSE(PeerRequirement::fromSettings({{"AllowedUIDs", bad}})) << bad;
}

}  // namespace
