#include "Platform/System/FolderHolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <sstream>
#include <string>

#include "Platform/Foundation/FileDescriptor.h"

namespace platform::folderholder {
namespace {

constexpr const char* recordName = ".held";

struct Record {
    std::string boot, pidNamespace;
    long pid = 0;
    unsigned long long start = 0;
    std::uint64_t device = 0, inode = 0;
};

std::optional<std::string> readSmall(int fd) {
    char bytes[512];
    const ssize_t n = ::read(fd, bytes, sizeof bytes);
    if (n < 0) return std::nullopt;
    return std::string(bytes, static_cast<std::size_t>(n));
}

std::string bootId() {
    const FileDescriptor file(::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC));
    auto text = file.isOpen() ? readSmall(file.get()) : std::nullopt;
    if (!text) return {};
    while (!text->empty() && text->back() == '\n') text->pop_back();
    return *text;
}

// "pid:[<inode>]", or "" without /proc.
std::string ownPidNamespace() {
    char link[64];
    const ssize_t n = ::readlink("/proc/self/ns/pid", link, sizeof link);
    return n > 0 ? std::string(link, static_cast<std::size_t>(n)) : std::string();
}

// Whether /proc tells the processes of our own PID namespace (its numbers are ours).
bool procIsOurs() {
    char self[32];
    const ssize_t n = ::readlink("/proc/self", self, sizeof self);
    return n > 0 && std::string(self, static_cast<std::size_t>(n)) == std::to_string(::getpid());
}

// When process `pid` started (clock ticks after boot); nothing, `gone` set, when there is none.
std::optional<unsigned long long> startOf(long pid, bool& gone) {
    gone = false;
    const FileDescriptor file(::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.isOpen()) {
        gone = (errno == ENOENT || errno == ESRCH) && noSuchProcess(pid);
        return std::nullopt;
    }
    const auto text = readSmall(file.get());
    // "<pid> (<name>) <state> ..." where the name may hold anything: the start time is the 20th field
    // after the name's last ')'.
    const auto close = text ? text->rfind(')') : std::string::npos;
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(text->substr(close + 1));
    std::string field;
    for (int i = 0; i < 19 && fields >> field; ++i) {
    }
    unsigned long long start = 0;
    if (!(fields >> start)) return std::nullopt;
    return start;
}

std::optional<Record> parse(const std::string& text) {
    std::istringstream fields(text);
    Record found;
    if (!(fields >> found.boot >> found.pidNamespace >> found.pid >> found.start >> found.device >> found.inode))
        return std::nullopt;
    return found;
}

// Whether the process the record names holds the folder it names open: that is how its holder keeps it.
Holder holderOf(const Record& record) {
    if (record.boot != bootId()) return Holder::none;  // it ended with the boot
    if (record.pidNamespace != ownPidNamespace() || !procIsOurs()) return Holder::unseen;
    bool gone = false;
    const auto start = startOf(record.pid, gone);
    if (!start) return gone ? Holder::none : Holder::unseen;
    if (*start != record.start) return Holder::none;  // another process under a number reused
    const auto fds = "/proc/" + std::to_string(record.pid) + "/fd";
    DIR* listing = ::opendir(fds.c_str());
    if (!listing) return errno == ENOENT && noSuchProcess(record.pid) ? Holder::none : Holder::unseen;
    auto holder = Holder::none;
    while (const dirent* entry = ::readdir(listing)) {
        struct stat st;
        if (entry->d_name[0] != '.' && ::stat((fds + "/" + entry->d_name).c_str(), &st) == 0 &&
            st.st_dev == record.device && st.st_ino == record.inode) {
            holder = Holder::elsewhere;
            break;
        }
    }
    ::closedir(listing);
    return holder;
}

}  // namespace

bool noSuchProcess(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

Holder recorded(int folder) {
    // Looked at before it is opened for reading: a FIFO or a device put there is no record, and never read.
    const FileDescriptor seen(::openat(folder, recordName, O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!seen.isOpen()) return errno == ENOENT ? Holder::none : Holder::unseen;
    struct stat st, here;
    if (::fstat(seen.get(), &st) != 0 || ::fstat(folder, &here) != 0) return Holder::unseen;
    if (!S_ISREG(st.st_mode)) return Holder::none;
    const FileDescriptor file(::open(("/proc/self/fd/" + std::to_string(seen.get())).c_str(), O_RDONLY | O_CLOEXEC));
    const auto text = file.isOpen() ? readSmall(file.get()) : std::nullopt;
    if (!text) return Holder::unseen;
    // A record cut short by a crash names nobody.
    const auto found = parse(*text);
    if (!found || (found->device == here.st_dev && found->inode == here.st_ino)) return Holder::none;
    return holderOf(*found);
}

std::uint64_t record(int folder) {
    struct stat here;
    bool gone = false;
    const auto start = startOf(::getpid(), gone);
    const auto boot = bootId();
    const auto pidNamespace = ownPidNamespace();
    if (::fstat(folder, &here) != 0 || !start || boot.empty() || pidNamespace.empty()) return 0;
    std::ostringstream line;
    line << boot << ' ' << pidNamespace << ' ' << ::getpid() << ' ' << *start << ' ' << here.st_dev << ' '
         << here.st_ino << '\n';
    const auto text = line.str();
    (void)::unlinkat(folder, recordName, 0);
    const FileDescriptor file(
        ::openat(folder, recordName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    struct stat st;
    // Readable by the owner when root holds it (a run under sudo), so that the owner can tell.
    if (!file.isOpen() || ::fchmod(file.get(), 0644) != 0 ||
        ::write(file.get(), text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::fstat(file.get(), &st) != 0) {
        if (file.isOpen()) (void)::unlinkat(folder, recordName, 0);
        return 0;
    }
    return st.st_ino;
}

void erase(int folder, std::uint64_t inode) {
    struct stat st;
    if (inode != 0 && ::fstatat(folder, recordName, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_ino == inode)
        (void)::unlinkat(folder, recordName, 0);
}

}  // namespace platform::folderholder
