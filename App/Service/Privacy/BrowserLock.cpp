#include "App/Service/Privacy/BrowserLock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <sstream>

#include "Platform/Foundation/FileManager.h"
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

// Whether `pid` is a live process of `owner`, by its real user id. A process whose status cannot be
// read is another user's: the owner, who runs the scan, may read their own.
bool ownersProcess(pid_t pid, uid_t owner) {
    auto status = platform::FileManager::contentsOfFile("/proc/" + std::to_string(pid) + "/status");
    if (!status) return false;
    const auto at = status->find("\nUid:");
    if (at == std::string::npos) return false;
    char* end = nullptr;
    const unsigned long uid = std::strtoul(status->c_str() + at + 5, &end, 10);
    return end != status->c_str() + at + 5 && uid == owner;
}

std::string hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "";
    return name;
}

// Chromium's lock is a link to "host-pid".
bool chromiumHeld(const std::string& dataFolder, uid_t owner) {
    auto text = linkText(platform::path::join(dataFolder, "SingletonLock"));
    if (!text) return false;
    auto pid = pidAfter(*text, '-');
    if (!pid) return false;
    if (text->substr(0, text->rfind('-')) != hostName()) return true;
    return ownersProcess(*pid, owner);
}

// Whether a process of `owner` holds a lock on the file, by fcntl or by flock. The kernel's list of
// locks names each holder (a probe would answer with one of them, maybe another user's who may
// read the file); a holder it cannot name (outside our view of the processes) counts as the
// owner's. An open file's lock belongs to no process, and no browser takes one.
bool fileLocked(const std::string& path, uid_t owner) {
    const auto file = platform::FileManager::resourceValues(path);
    if (!file || !file->isRegularFile) return false;
    const auto locks = platform::FileManager::contentsOfFile("/proc/locks");
    if (!locks) return true;  // no way to tell: nothing is written
    std::istringstream lines(*locks);
    for (std::string line; std::getline(lines, line);) {
        // "1: POSIX  ADVISORY  READ 1234 08:01:5678 0 EOF"; a waiter's line has "->" after the number.
        std::istringstream fields(line);
        std::string number, kind, mode, access, where;
        long pid = 0;
        if (!(fields >> number >> kind >> mode >> access >> pid >> where)) continue;
        if (kind != "POSIX" && kind != "FLOCK") continue;
        const auto colon = where.rfind(':');
        if (colon == std::string::npos || where.substr(colon + 1) != std::to_string(file->inode)) continue;
        if (pid <= 0 || ownersProcess(static_cast<pid_t>(pid), owner)) return true;
    }
    return false;
}

// Firefox locks .parentlock while it runs, and links lock to "address:+pid".
bool firefoxHeld(const std::string& profile, uid_t owner) {
    if (fileLocked(platform::path::join(profile, ".parentlock"), owner)) return true;
    auto text = linkText(platform::path::join(profile, "lock"));
    auto pid = text ? pidAfter(*text, '+') : std::nullopt;
    return pid && ownersProcess(*pid, owner);
}

}  // namespace

bool BrowserLock::held() const {
    // Only the browser of the profile's owner holds it: another user who may read a profile can
    // lock its files too.
    struct stat folder {};
    if (::stat(folder_.c_str(), &folder) != 0) return false;
    return family_ == Family::Chromium ? chromiumHeld(folder_, folder.st_uid) : firefoxHeld(folder_, folder.st_uid);
}

}  // namespace sweepora
