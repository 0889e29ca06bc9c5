#include "Platform/XPC/Socket.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace platform::xpcsocket {
namespace {

bool fillAddress(const std::string& path, sockaddr_un& address, std::string& error)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        error = "socket path is empty or too long: " + path;
        return false;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

std::string parentOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool trustedFolder(const std::string& folder, bool isSocketFolder, std::string& error)
{
    struct stat info{};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = folder + " is not a folder";
        return false;
    }
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) {
        error = folder + " belongs to another user";
        return false;
    }
    const bool othersWrite = info.st_mode & (S_IWGRP | S_IWOTH);
    if (othersWrite && (isSocketFolder || !(info.st_mode & S_ISVTX))) {
        error = folder + " is writable by others";
        return false;
    }
    return true;
}

bool prepareFolder(const std::string& socketPath, std::string& error)
{
    const auto folder = parentOf(socketPath);
    if (::mkdir(folder.c_str(), 0755) == 0)
        ::chmod(folder.c_str(), 0755);  // whatever the umask
    else if (errno != EEXIST) {
        error = "cannot create " + folder + ": " + std::strerror(errno);
        return false;
    }
    if (!trustedFolder(folder, true, error))
        return false;
    for (auto above = folder; above != "/" && above != ".";) {
        above = parentOf(above);
        if (!trustedFolder(above, false, error))
            return false;
    }
    return true;
}

}  // namespace

int connectTo(const std::string& path, std::string& error)
{
    sockaddr_un address;
    if (!fillAddress(path, address, error))
        return -1;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    int result;
    do
        result = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        error = "cannot connect to " + path + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

Listening listenOn(const std::string& path, unsigned mode, std::string& error)
{
    sockaddr_un address;
    if (!fillAddress(path, address, error) || !prepareFolder(path, error))
        return {};
    struct stat existing{};
    if (::lstat(path.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) {
            error = path + " exists and is not a socket";
            return {};
        }
        ::unlink(path.c_str());
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return {};
    }
    struct stat bound{};
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.c_str(), mode) != 0 || ::lstat(path.c_str(), &bound) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        error = "cannot listen on " + path + ": " + std::strerror(errno);
        ::close(fd);
        return {};
    }
    return {fd, bound.st_dev, bound.st_ino};
}

std::pair<int, int> pair()
{
    int fds[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return {-1, -1};
    return {fds[0], fds[1]};
}

bool sendAll(int socket, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

bool readExact(int socket, char* buffer, std::size_t length)
{
    while (length > 0) {
        const ssize_t received = ::recv(socket, buffer, length, 0);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            return false;
        buffer += received;
        length -= static_cast<std::size_t>(received);
    }
    return true;
}

bool waitReadable(int socket, std::chrono::milliseconds wait) {
    pollfd ready{socket, POLLIN, 0};
    const int count = ::poll(&ready, 1, static_cast<int>(wait.count()));
    return count != 0;  // an interrupted wait reads, and the read tells
}

bool peerHungUp(int socket) {
    pollfd ready{socket, POLLRDHUP, 0};
    return ::poll(&ready, 1, 0) > 0 && (ready.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

void setSendTimeout(int socket, std::chrono::milliseconds wait) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
    timeval timeout{static_cast<time_t>(seconds.count()),
                    static_cast<suseconds_t>(std::chrono::microseconds(wait - seconds).count())};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

void shutdown(int socket)
{
    ::shutdown(socket, SHUT_RDWR);
}

void close(int socket)
{
    ::close(socket);
}

void unlinkOwn(const Listening& listening, const std::string& path)
{
    struct stat file{};
    if (::lstat(path.c_str(), &file) == 0 && S_ISSOCK(file.st_mode) && file.st_dev == listening.device &&
        file.st_ino == listening.inode)
        ::unlink(path.c_str());
}

}  // namespace platform::xpcsocket
