#include "Platform/System/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/FolderHolder.h"
#include "Platform/System/SafePath.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// How often a lock another process holds is tried again: short beside the wait, long beside a step.
constexpr std::chrono::milliseconds retryEvery{10};

std::string lockFileOf(const std::string& path) {
    return path::join(path::folderOf(path), "." + path::lastComponent(path) + ".lock");
}

// Locks `fd`, tried again until `deadline` on this thread: no waiter is left behind once it is over.
// Gives 0 or why not (EWOULDBLOCK: held elsewhere all the wait).
int lockUntil(int fd, Clock::time_point deadline) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why == EINTR) continue;
        const auto left = deadline - Clock::now();
        if (why != EWOULDBLOCK || left <= left.zero()) return why;
        std::this_thread::sleep_for(std::min<Clock::duration>(left, retryEvery));
    }
    return 0;
}

// A lock file another account could hold for good, or that is no file, is never ours to lock; root
// may lock any (a run under sudo with the user's home).
bool ours(const struct stat& st) { return S_ISREG(st.st_mode) && (st.st_uid == ::geteuid() || ::geteuid() == 0); }

FolderLock::Failure refused(FolderLock::Refusal refusal, int why = 0) {
    return {refusal, why ? std::error_code(why, std::generic_category()) : std::error_code()};
}

// Why the lock file at `name` could not be opened: what stands there, or the error.
FolderLock::Failure openFailure(const std::string& name, int why) {
    struct stat st;
    if (why == ELOOP || why == EISDIR || (::lstat(name.c_str(), &st) == 0 && !ours(st)))
        return refused(FolderLock::Refusal::lockFileNotOurs, why);
    return refused(FolderLock::Refusal::lockFileUnopened, why);
}

// The lock file at `name`, made or opened read-write only once it is known to be a file of ours:
// a device or a FIFO put there is never opened for use. -1, errno set, when it cannot be; `notOurs`
// when something else stands there.
int openLockFile(const std::string& name, bool& notOurs) {
    notOurs = false;
    const int made = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (made >= 0 || errno != EEXIST) return made;
    const FileDescriptor found(::open(name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!found.isOpen() || ::fstat(found.get(), &st) != 0) return -1;
    if (!ours(st)) {
        notOurs = true;
        return -1;
    }
    // The very file looked at, through its descriptor's name.
    const auto reached = "/proc/self/fd/" + std::to_string(found.get());
    const int opened = ::open(reached.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (opened >= 0 || errno != ENOENT) return opened;
    // No /proc: the step is refused for that, once the lock is known.
    return ::open(name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace

std::optional<FolderLock> FolderLock::take(const std::string& path, std::chrono::milliseconds wait, Failure& failure) {
    failure = {};
    const auto deadline = Clock::now() + wait;
    const auto name = lockFileOf(path);
    // Seen before any wait: a folder gone once the lock is taken was moved away meanwhile.
    struct stat st;
    const bool folderWasThere = ::stat(path.c_str(), &st) == 0;
    bool waited = false;
    for (;;) {
        bool notOurs = false;
        FileDescriptor lockFile(openLockFile(name, notOurs));
        if (!lockFile.isOpen()) {
            failure = notOurs ? refused(Refusal::lockFileNotOurs) : openFailure(name, errno);
            return std::nullopt;
        }
        struct stat locked;
        if (::fstat(lockFile.get(), &locked) != 0 || !ours(locked)) {
            failure = refused(Refusal::lockFileNotOurs);
            return std::nullopt;
        }
        if (::flock(lockFile.get(), LOCK_EX | LOCK_NB) != 0) {
            waited = true;
            if (const int why = lockUntil(lockFile.get(), deadline)) {
                failure = refused(why == EWOULDBLOCK ? Refusal::busy : Refusal::lockFileUnopened, why);
                return std::nullopt;
            }
        }
        // A lock file removed or replaced meanwhile is no longer the one the others lock: taken again.
        struct stat named;
        if (::lstat(name.c_str(), &named) != 0 || !sameFile(named, locked)) {
            if (Clock::now() < deadline) continue;
            failure = refused(Refusal::busy);
            return std::nullopt;
        }
        FolderLock lock(lockFile.release(), path);
        const auto error = lock.openFolder(std::chrono::duration_cast<std::chrono::milliseconds>(
            std::max<Clock::duration>(deadline - Clock::now(), Clock::duration::zero())));
        if (error == std::errc::resource_unavailable_try_again) {
            failure = {Refusal::busy, error};
            return std::nullopt;
        }
        if (error == std::errc::no_such_file_or_directory && folderWasThere && waited) {
            failure = refused(Refusal::folderWentAway);
            return std::nullopt;
        }
        if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) {
            failure = {Refusal::folderUnreached, error};
            return std::nullopt;
        }
        return lock;
    }
}

std::error_code FolderLock::openFolder(std::chrono::milliseconds wait) {
    if (folder_ >= 0) return {};
    FileDescriptor folder = SafePath::openFolder(path_);
    if (!folder.isOpen()) return {errno, std::generic_category()};
    // Another account's folder is never locked as ours (root's runs may use any).
    struct stat st;
    if (::fstat(folder.get(), &st) != 0) return {errno, std::generic_category()};
    if (st.st_uid != ::geteuid() && ::geteuid() != 0) return std::make_error_code(std::errc::operation_not_permitted);
    // Held by whoever holds the lock file it was put beside: one whose lock file was removed.
    if (const int why = lockUntil(folder.get(), Clock::now() + wait)) return {why, std::generic_category()};
    // A copy of a folder whose holder may hold it still: what was done here would be left aside once
    // that folder is put back.
    if (folderholder::recorded(folder.get()) != folderholder::Holder::none)
        return std::make_error_code(std::errc::resource_unavailable_try_again);
    holderRecord_ = folderholder::record(folder.get());
    recordedBy_ = ::getpid();
    folder_ = folder.release();
    return {};
}

bool FolderLock::stillNamed() const {
    struct stat held, named;
    if (folder_ < 0) return ::stat(path_.c_str(), &named) != 0 || !S_ISDIR(named.st_mode);
    return ::fstat(folder_, &held) == 0 && ::stat(path_.c_str(), &named) == 0 && sameFile(held, named);
}

FolderLock::Holders FolderLock::heldElsewhere(std::uint64_t device, std::uint64_t inode) {
    // "1: FLOCK  ADVISORY  WRITE <pid> <major>:<minor>:<inode> 0 EOF", major and minor in hexadecimal;
    // a waiter's line has "->". The device there is the superblock's, which is not what stat gives on
    // every file system (a btrfs subvolume's): lines are matched by inode, and the holder's descriptor
    // tells the device. A holder we cannot look into is told by its line alone, so only by that device.
    std::ifstream table("/proc/locks");
    const auto self = std::to_string(::getpid());
    Holders holders;
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, pid, file;
        unsigned major = 0, minor = 0;
        unsigned long long lockedInode = 0;
        if (!(fields >> number >> kind >> advisory >> access >> pid >> file) || kind != "FLOCK" || pid == self ||
            std::sscanf(file.c_str(), "%x:%x:%llu", &major, &minor, &lockedInode) != 3 || lockedInode != inode)
            continue;
        // The holder's own descriptor of it: an inode number is no folder, and may be reused.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/" + pid + "/fd", error)) {
            FileDescriptor held(::open(entry.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK));
            struct stat st;
            if (held.isOpen() && ::fstat(held.get(), &st) == 0 && st.st_dev == device && st.st_ino == inode) {
                holders.seen.push_back(std::move(held));
                break;
            }
        }
        const bool gone = error == std::errc::no_such_file_or_directory &&
                          folderholder::noSuchProcess(std::strtol(pid.c_str(), nullptr, 10));
        if (error && !gone && ::makedev(major, minor) == device) holders.unseen = true;
    }
    return holders;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : lockFile_(std::exchange(other.lockFile_, -1)),
      folder_(std::exchange(other.folder_, -1)),
      path_(std::move(other.path_)),
      holderRecord_(std::exchange(other.holderRecord_, 0)),
      recordedBy_(other.recordedBy_) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        close();
        lockFile_ = std::exchange(other.lockFile_, -1);
        folder_ = std::exchange(other.folder_, -1);
        path_ = std::move(other.path_);
        holderRecord_ = std::exchange(other.holderRecord_, 0);
        recordedBy_ = other.recordedBy_;
    }
    return *this;
}

FolderLock::~FolderLock() { close(); }

void FolderLock::close() {
    if (folder_ >= 0 && recordedBy_ == ::getpid()) folderholder::erase(folder_, holderRecord_);
    if (folder_ >= 0) ::close(folder_);
    if (lockFile_ >= 0) ::close(lockFile_);
}

}  // namespace platform
