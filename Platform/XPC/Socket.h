#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// Unix-domain stream sockets for the connection layer (descriptors are plain ints).
namespace platform::xpcsocket {

// A connected socket to the listener at `path`, or -1 with `error` set.
int connectTo(const std::string& path, std::string& error);
// A listening socket at `path`. Its folder is created 0755 when missing and must be owned by root
// or by us and writable by its owner alone, as must every folder above it (unless sticky), so only
// its owner can swap the socket. A stale socket at `path` is replaced; any other file is not.
struct Listening {
    int socket = -1;
    std::uint64_t device = 0, inode = 0;  // of the socket file, to remove only our own
};
Listening listenOn(const std::string& path, unsigned mode, std::string& error);
// Two connected sockets, both close-on-exec.
std::pair<int, int> pair();

bool sendAll(int socket, std::string_view bytes);
// Fills `length` bytes; false at end of stream or on error.
bool readExact(int socket, char* buffer, std::size_t length);

// Whether something (bytes, the end of the stream or an error) can be read within `wait`.
bool waitReadable(int socket, std::chrono::milliseconds wait);
// Whether the peer has closed its end, even with bytes still unread.
bool peerHungUp(int socket);
// Makes a send that cannot go on for `wait` fail instead of blocking for good.
void setSendTimeout(int socket, std::chrono::milliseconds wait);

// Wakes a thread blocked on the socket, which then sees end of stream.
void shutdown(int socket);
void close(int socket);
// Removes the socket file at `path` if it is still the one `listening` made.
void unlinkOwn(const Listening& listening, const std::string& path);

}  // namespace platform::xpcsocket
