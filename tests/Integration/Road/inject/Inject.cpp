// Loaded into another program with LD_PRELOAD, as an attacker would: before that program's main
// runs, sends the frame in the file $ROAD_ATTACK_FRAME to the socket $ROAD_ATTACK_SOCKET and ends
// the process: status 0 when the connection was closed unanswered, 1 when an answer came, 2 when
// it could not try, 3 when nothing came in time. With $ROAD_ATTACK_HOLD set to a number instead,
// opens that many connections, sends nothing on them and holds them until it is ended.
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

int connectTo(const char* socketPath) {
    int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath, sizeof(address.sun_path) - 1);
    if (sock >= 0 && ::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return sock;
    if (sock >= 0) ::close(sock);
    return -1;
}

__attribute__((constructor)) void sendForgedRequest() {
    const char* socketPath = std::getenv("ROAD_ATTACK_SOCKET");
    const char* framePath = std::getenv("ROAD_ATTACK_FRAME");
    if (const char* hold = std::getenv("ROAD_ATTACK_HOLD"); socketPath && hold) {
        for (long count = std::strtol(hold, nullptr, 10); count > 0; --count) connectTo(socketPath);
        for (;;) ::pause();
    }
    if (!socketPath || !framePath) return;
    char frame[1 << 14];
    int file = ::open(framePath, O_RDONLY | O_CLOEXEC);
    ssize_t length = file < 0 ? -1 : ::read(file, frame, sizeof frame);
    if (file >= 0) ::close(file);
    int sock = length > 0 ? connectTo(socketPath) : -1;
    if (sock < 0) ::_exit(2);
    timeval wait{20, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    (void)::send(sock, frame, static_cast<std::size_t>(length), MSG_NOSIGNAL);
    char answer;
    ssize_t got = ::read(sock, &answer, 1);
    // A peer closed with our request unread gets a reset rather than an end of stream.
    ::_exit(got > 0 ? 1 : got == 0 || errno == ECONNRESET ? 0 : 3);
}

}  // namespace
