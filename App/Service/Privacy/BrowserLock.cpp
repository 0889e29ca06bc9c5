#include "App/Service/Privacy/BrowserLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "Platform/Foundation/Path.h"

namespace sweepora {

namespace {

// The text a lock link points to; nothing when there is no link.
std::optional<std::string> linkText(const std::string& path) {
    char buffer[512];
    ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(length));
}

// The process number at the end of a lock's text, after `separator`.
std::optional<pid_t> pidAfter(const std::string& text, char separator) {
    auto at = text.rfind(separator);
    if (at == std::string::npos || at + 1 >= text.size()) return std::nullopt;
    char* end = nullptr;
    long pid = std::strtol(text.c_str() + at + 1, &end, 10);
    if (*end != '\0' || pid <= 0) return std::nullopt;
    return static_cast<pid_t>(pid);
}

// A process that may not be signalled still lives.
bool alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

std::string hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "";
    return name;
}

// Chromium's lock is a link to "host-pid".
bool chromiumHeld(const std::string& dataFolder) {
    auto text = linkText(platform::path::join(dataFolder, "SingletonLock"));
    if (!text) return false;
    auto pid = pidAfter(*text, '-');
    if (!pid) return false;
    if (text->substr(0, text->rfind('-')) != hostName()) return true;
    return alive(*pid);
}

// Whether another process holds a lock on the file, by fcntl or by flock.
bool fileLocked(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    if (!locked) {
        // A shared flock is refused only while another holds it exclusively; it is let go at once.
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
            ::flock(fd, LOCK_UN);
        else
            locked = errno == EWOULDBLOCK;
    }
    ::close(fd);
    return locked;
}

// Firefox locks .parentlock while it runs, and links lock to "address:+pid".
bool firefoxHeld(const std::string& profile) {
    if (fileLocked(platform::path::join(profile, ".parentlock"))) return true;
    auto text = linkText(platform::path::join(profile, "lock"));
    auto pid = text ? pidAfter(*text, '+') : std::nullopt;
    return pid && alive(*pid);
}

}  // namespace

bool BrowserLock::held() const {
    return family_ == Family::Chromium ? chromiumHeld(folder_) : firefoxHeld(folder_);
}

}  // namespace sweepora
