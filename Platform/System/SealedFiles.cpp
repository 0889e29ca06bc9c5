#include "Platform/System/SealedFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <cerrno>

#include <cstdio>
#include <random>
#include <vector>

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/Foundation/SystemError.h"
#include "Platform/System/FileSteps.h"
#include "Platform/System/SafePath.h"

namespace platform {
namespace {

FileIdentity identityOf(const struct stat& st) {
    FileIdentity id;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    id.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.changedNanoseconds = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    id.mode = st.st_mode & 07777;
    id.linkCount = static_cast<std::uint32_t>(st.st_nlink);
    id.owner = st.st_uid;
    id.group = st.st_gid;
    return id;
}

// The identity of a regular file, its birth time too where the file system keeps it.
std::optional<FileIdentity> regularIdentity(int folder, const char* name, int flags) {
    struct statx sx;
    if (::statx(folder, name, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0 || !S_ISREG(sx.stx_mode))
        return std::nullopt;
    const auto nanoseconds = [](const struct statx_timestamp& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    FileIdentity id;
    id.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    id.inode = sx.stx_ino;
    id.size = static_cast<std::int64_t>(sx.stx_size);
    id.modifiedNanoseconds = nanoseconds(sx.stx_mtime);
    id.changedNanoseconds = nanoseconds(sx.stx_ctime);
    id.mode = sx.stx_mode & 07777;
    id.linkCount = sx.stx_nlink;
    id.owner = sx.stx_uid;
    id.group = sx.stx_gid;
    if (sx.stx_mask & STATX_BTIME) id.bornNanoseconds = nanoseconds(sx.stx_btime);
    return id;
}

int openRegular(const std::string& path, struct stat* st) {
    // Reading does not touch the access time, which a shown file gets back as it was.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOATIME);
    if (fd < 0 && errno == EPERM) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

int createExclusive(const std::string& path, std::uint32_t mode, int access = O_WRONLY) {
    FileSteps::reach();
    const int fd = ::open(path.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    // The umask must not widen or narrow what the file had.
    if (::fchmod(fd, mode & 07777) != 0) {
        ::close(fd);
        ::unlink(path.c_str());
        return -1;
    }
    return fd;
}

std::error_code syncAndClose(int fd) {
    FileSteps::reach();
    std::error_code error;
    if (::fsync(fd) != 0) error = lastError();
    if (::close(fd) != 0 && !error) error = lastError();
    return error;
}

// Removes the file `fd` wrote at `path` (closing `fd`), or the one `written` names once `fd` is
// closed; whatever another put at the name since stays.
std::error_code failAndRemove(int fd, const std::string& path, std::error_code error,
                              std::optional<FileIdentity> written = std::nullopt) {
    if (fd >= 0) {
        if (!written) written = regularIdentity(fd, "", AT_EMPTY_PATH);
        ::close(fd);
    }
    if (written) SealedFiles::removeIfSame(path, *written);
    return error ? error : std::make_error_code(std::errc::io_error);
}

// Writes all of `bytes` at `fd`'s offset.
std::error_code writeBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        FileSteps::reach();
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return lastError();
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

// A rename within `folder` that never replaces what stands at `to`.
int renameAtNoReplace(int folder, const std::string& from, const std::string& to) {
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return -1;
    return ::unlinkat(folder, from.c_str(), 0);
}

// The empty file `made` by makeTemporary, opened to be written while it is still that file.
int openMade(const std::string& path, const FileIdentity& made, std::uint32_t mode, int access) {
    FileSteps::reach();
    const int fd = ::open(path.c_str(), access | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != made.device || st.st_ino != made.inode ||
        st.st_size != 0 || ::fchmod(fd, mode & 07777) != 0) {
        ::close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
}

int createOrOpenMade(const std::string& path, const FileIdentity* made, std::uint32_t mode, int access) {
    return made ? openMade(path, *made, mode, access) : createExclusive(path, mode, access);
}

// The file being removed or replaced once sealed, held open from the last look at it until it goes,
// and moved aside to be checked there: see removeIfUnchanged.
class MovedAside {
public:
    MovedAside(int folder, const std::string& name, const std::string& aside, const FileIdentity& sealed,
               const SealedFiles::HoldsSealed& holdsSealed)
        : folder_(folder), name_(name), aside_(aside) {
        int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOATIME);
        if (fd < 0 && errno == EPERM) fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        held_ = FileDescriptor(fd);
        if (!held_.isOpen()) return;
        // A lease's break is told by a signal: one ignored unless asked for, and sent to nobody once set.
        (void)::fcntl(fd, F_SETSIG, SIGURG);
        leased_ = ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
        if (leased_) (void)::fcntl(fd, F_SETOWN, 0);
        // Looked at once the lease is held, so that no write slips between the look and the lease.
        struct stat st;
        if (::fstat(fd, &st) != 0 || !identityOf(st).sameVersion(sealed)) return;
        FileSteps::reach();
        if (renameAtNoReplace(folder, name, aside) != 0) {
            error_ = lastError();
            return;
        }
        // Whatever was moved (an editor's save may have taken the name since the look) is what
        // goes back; a file put at the aside name later is nobody's to move.
        const auto moved = SealedFiles::identifyAt(folder, aside);
        placed_ = moved;
        FileSteps::reach();
        // What was moved is the file held and still the version sealed: a rename moves the change
        // time, so an edit meanwhile is told by the lease, or else by the content.
        if (moved && moved->sameFile(sealed) && moved->size == sealed.size &&
            moved->modifiedNanoseconds == sealed.modifiedNanoseconds && leaseKept() &&
            (leased_ || (::lseek(fd, 0, SEEK_SET) == 0 && holdsSealed && holdsSealed(fd)))) {
            moved_ = *moved;
            return;
        }
        putBack();
    }
    MovedAside(const MovedAside&) = delete;
    MovedAside& operator=(const MovedAside&) = delete;
    ~MovedAside() {
        if (leased_) (void)::fcntl(held_.get(), F_SETLEASE, F_UNLCK);
    }

    std::error_code error() const { return error_; }
    // Whether the version sealed stands aside, unwritten since it was moved.
    bool unchanged() const {
        if (!moved_) return false;
        const auto now = SealedFiles::identifyAt(folder_, aside_);
        return now && now->sameVersion(*moved_) && leaseKept();
    }
    // Whether what stands aside is the file moved there (written or not).
    bool holdsMoved() const {
        const auto now = SealedFiles::identifyAt(folder_, aside_);
        return now && placed_ && now->sameFile(*placed_);
    }
    // Back where it was, unless its name was taken again meanwhile, when it stays aside rather than
    // replace what stands there.
    void putBack() {
        if (holdsMoved()) (void)renameAtNoReplace(folder_, aside_, name_);
    }

private:
    bool leaseKept() const { return !leased_ || ::fcntl(held_.get(), F_GETLEASE) == F_RDLCK; }

    int folder_;
    const std::string& name_;
    const std::string& aside_;
    FileDescriptor held_;
    std::optional<FileIdentity> placed_;
    bool leased_ = false;
    std::error_code error_;
    std::optional<FileIdentity> moved_;
};

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<FileIdentity> SealedFiles::identify(const std::string& path) { return identifyAt(AT_FDCWD, path); }

std::optional<FileIdentity> SealedFiles::identifyAt(int folder, const std::string& name) {
    return regularIdentity(folder, name.c_str(), AT_SYMLINK_NOFOLLOW);
}

bool SealedFiles::isSealed(const std::string& path) {
    struct stat st;
    const int fd = openRegular(path, &st);
    if (fd < 0) return false;
    FileDescriptor owner(fd);
    return Sealing::fdHasMagic(fd);
}

std::optional<SealHeader> SealedFiles::header(const std::string& path) {
    struct stat st;
    const int fd = openRegular(path, &st);
    if (fd < 0) return std::nullopt;
    FileDescriptor owner(fd);
    return Sealing::readHeader(fd);
}

std::error_code SealedFiles::sealInto(const std::string& from, const std::string& to, const SealKey& key,
                                      FileIdentity* source, const FileIdentity* made) {
    struct stat st;
    const int in = openRegular(from, &st);
    if (in < 0) return lastError();
    FileDescriptor input(in);
    if (source) *source = identityOf(st);
    const int out = createOrOpenMade(to, made, 0600, O_RDWR);
    if (out < 0) return lastError();
    SealMetadata metadata;
    metadata.mode = st.st_mode & 07777;
    metadata.originalPath = from;
    metadata.accessed = FileTime{st.st_atim.tv_sec, st.st_atim.tv_nsec};
    metadata.modified = FileTime{st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    metadata.owner = FileOwner{st.st_uid, st.st_gid};
    ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
    const auto sealed = Sealing::sealFdVerified(in, out, out, key, metadata);
    Sealing::wipe(metadata.originalPath);
    if (sealed) return failAndRemove(out, to, sealed);
    const std::optional<FileIdentity> written = regularIdentity(out, "", AT_EMPTY_PATH);
    if (const auto error = syncAndClose(out)) return failAndRemove(-1, to, error, written);
    return {};
}

std::error_code SealedFiles::openInto(const std::string& from, const std::string& to, const SealKey& key,
                                      const Sealing::Admit& admit, SealMetadata* metadata, const FileIdentity* made) {
    struct stat st;
    const int in = openRegular(from, &st);
    if (in < 0) return lastError();
    FileDescriptor input(in);
    // The mode is inside the encryption; until it is known the clear file stays private.
    const int out = createOrOpenMade(to, made, 0600, O_WRONLY);
    if (out < 0) return lastError();
    SealMetadata found;
    if (const auto error = Sealing::openFd(in, out, key, &found, admit)) return failAndRemove(out, to, error);
    FileSteps::reach();
    // Root gives a file back to the user it was taken from (before the mode: an owner change
    // drops set-id bits); anyone else can only own it themselves.
    if (found.owner && ::geteuid() == 0 && ::fchown(out, found.owner->user, found.owner->group) != 0)
        return failAndRemove(out, to, lastError());
    if (::fchmod(out, found.mode & 07777) != 0) return failAndRemove(out, to, lastError());
    if (found.accessed && found.modified) {
        const struct timespec times[2] = {{found.accessed->seconds, found.accessed->nanoseconds},
                                          {found.modified->seconds, found.modified->nanoseconds}};
        if (::futimens(out, times) != 0) return failAndRemove(out, to, lastError());
    }
    const std::optional<FileIdentity> written = regularIdentity(out, "", AT_EMPTY_PATH);
    if (const auto error = syncAndClose(out)) return failAndRemove(-1, to, error, written);
    if (metadata) *metadata = std::move(found);
    Sealing::wipe(found.originalPath);
    return {};
}

std::optional<SealMetadata> SealedFiles::metadata(const std::string& path, const SealKey& key, SealKind kind) {
    struct stat st;
    const int fd = openRegular(path, &st);
    if (fd < 0) return std::nullopt;
    FileDescriptor owner(fd);
    return Sealing::readMetadata(fd, key, kind);
}

std::optional<std::string> SealedFiles::plainDigest(const std::string& path) {
    struct stat st;
    const int fd = openRegular(path, &st);
    if (fd < 0) return std::nullopt;
    FileDescriptor owner(fd);
    return Sealing::digestFd(fd);
}

bool SealedFiles::sameContent(const std::string& sealed, const std::string& clear, const SealKey& key) {
    struct stat st;
    const int fd = openRegular(clear, &st);
    if (fd < 0) return false;
    FileDescriptor owner(fd);
    return sameContent(sealed, fd, key);
}

bool SealedFiles::sameContent(const std::string& sealed, int clearFd, const SealKey& key) {
    struct stat st, clear;
    const int fd = openRegular(sealed, &st);
    if (fd < 0) return false;
    FileDescriptor owner(fd);
    const auto size = Sealing::contentSize(fd);
    // Sizes first: a different file is told apart without reading either.
    if (!size || ::fstat(clearFd, &clear) != 0 || static_cast<std::uint64_t>(clear.st_size) != *size) return false;
    std::string digest;
    if (!Sealing::verifyFd(fd, key, &digest)) return false;
    return digest == Sealing::digestFd(clearFd);
}

std::string SealedFiles::temporaryName() {
    static std::random_device device;
    char name[32];
    std::snprintf(name, sizeof name, ".vault-%08x%08x", device(), device());
    return name;
}

std::error_code SealedFiles::makeTemporary(const std::string& folder, std::string& path, FileIdentity& identity) {
    for (int tries = 0;; ++tries) {
        path = folder + "/" + temporaryName();
        const int fd = createExclusive(path, 0600);
        if (fd < 0 && errno == EEXIST && tries < 8) continue;
        if (fd < 0) return lastError();
        const auto made = regularIdentity(fd, "", AT_EMPTY_PATH);
        if (!made) return failAndRemove(fd, path, lastError());
        if (::close(fd) != 0) return failAndRemove(-1, path, lastError(), made);
        identity = *made;
        return {};
    }
}

std::error_code SealedFiles::removeIfSame(const std::string& path, const FileIdentity& identity) {
    const auto found = identify(path);
    if (!found || !found->sameFile(identity)) return {};
    return removeFile(path);
}

std::error_code SealedFiles::placeTemporary(const std::string& from, const FileIdentity& made, const std::string& to,
                                            bool replacing) {
    const auto isMade = [&](const std::string& at) {
        const auto found = identify(at);
        return found && found->sameFile(made);
    };
    const auto notMade = std::make_error_code(std::errc::no_such_file_or_directory);
    if (!isMade(from)) return notMade;
    FileSteps::reach();
    // Exchanged, what stood at `to` can go back if what came is not the temporary.
    const bool exchanged =
        replacing && ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0;
    if (!exchanged) {
        const bool noExchange = replacing && (errno == EINVAL || errno == ENOSYS);
        if (replacing && !noExchange && errno != ENOENT) return lastError();
        if (noExchange ? ::rename(from.c_str(), to.c_str()) != 0
                       : renameAtNoReplace(AT_FDCWD, from, to) != 0)
            return lastError();
    }
    if (!isMade(to)) {
        (void)(exchanged ? ::renameat2(AT_FDCWD, to.c_str(), AT_FDCWD, from.c_str(), RENAME_EXCHANGE)
                         : renameAtNoReplace(AT_FDCWD, to, from));
        return notMade;
    }
    if (exchanged) {
        FileSteps::reach();
        if (::unlink(from.c_str()) != 0 && errno != ENOENT) return lastError();
    }
    return {};
}

std::error_code SealedFiles::writeNew(const std::string& path, std::string_view bytes) {
    const int fd = createExclusive(path, 0600);
    if (fd < 0) return lastError();
    if (const auto error = writeBytes(fd, bytes)) return failAndRemove(fd, path, error);
    const std::optional<FileIdentity> written = regularIdentity(fd, "", AT_EMPTY_PATH);
    if (const auto error = syncAndClose(fd)) return failAndRemove(-1, path, error, written);
    return {};
}

std::error_code SealedFiles::copySealed(const std::string& from, const std::string& to, const SealKey& key) {
    struct stat st;
    const int in = openRegular(from, &st);
    if (in < 0) return lastError();
    FileDescriptor input(in);
    const int out = createExclusive(to, 0600, O_RDWR);
    if (out < 0) return lastError();
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failAndRemove(out, to, lastError());
        if (got == 0) break;
        if (const auto error = writeBytes(out, std::string_view(buffer.data(), static_cast<std::size_t>(got))))
            return failAndRemove(out, to, error);
    }
    if (::lseek(out, 0, SEEK_SET) != 0 || !Sealing::verifyFd(out, key, nullptr))
        return failAndRemove(out, to, std::make_error_code(std::errc::bad_message));
    const std::optional<FileIdentity> written = regularIdentity(out, "", AT_EMPTY_PATH);
    if (const auto error = syncAndClose(out)) return failAndRemove(-1, to, error, written);
    return {};
}

std::error_code SealedFiles::setOwner(const std::string& path, const FileIdentity& like) {
    FileSteps::reach();
    if (::geteuid() == 0 && ::lchown(path.c_str(), like.owner, like.group) != 0) return lastError();
    return {};
}

std::error_code SealedFiles::renameNoReplace(const std::string& from, const std::string& to) {
    FileSteps::reach();
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (errno != EINVAL && errno != ENOSYS) return lastError();
    // A file system without the flag: a hard link refuses a taken name just as well.
    if (::link(from.c_str(), to.c_str()) != 0) return lastError();
    FileSteps::reach();
    if (::unlink(from.c_str()) != 0) return lastError();
    return {};
}

std::error_code SealedFiles::renameReplacing(const std::string& from, const std::string& to) {
    FileSteps::reach();
    if (::rename(from.c_str(), to.c_str()) != 0) return lastError();
    return {};
}

std::error_code SealedFiles::hardLink(const std::string& from, const std::string& to) {
    FileSteps::reach();
    if (::link(from.c_str(), to.c_str()) != 0) return lastError();
    return {};
}

std::error_code SealedFiles::removeFile(const std::string& path) {
    FileSteps::reach();
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return lastError();
    return {};
}

std::error_code SealedFiles::removeIfUnchanged(int folder, const std::string& name, const std::string& aside,
                                               const FileIdentity& sealed, const HoldsSealed& holdsSealed,
                                               bool& changed) {
    MovedAside moved(folder, name, aside, sealed, holdsSealed);
    changed = !moved.unchanged();
    if (moved.error() || changed) return moved.error();
    FileSteps::reach();
    if (!moved.unchanged()) {
        changed = true;
        moved.putBack();
        return {};
    }
    if (::unlinkat(folder, aside.c_str(), 0) != 0) {
        const auto error = lastError();
        moved.putBack();
        return error;
    }
    return {};
}

std::error_code SealedFiles::replaceIfUnchanged(int folder, const std::string& name, const std::string& replacement,
                                                const FileIdentity& placed, const std::string& aside,
                                                const FileIdentity& sealed, const HoldsSealed& holdsSealed,
                                                bool& changed) {
    const auto isPlaced = [&](const std::string& at) {
        const auto found = identifyAt(folder, at);
        return found && found->sameFile(placed);
    };
    if (!isPlaced(replacement)) return std::make_error_code(std::errc::no_such_file_or_directory);
    MovedAside moved(folder, name, aside, sealed, holdsSealed);
    changed = !moved.unchanged();
    if (moved.error() || changed) return moved.error();
    if (renameAtNoReplace(folder, replacement, name) != 0) {
        const auto error = lastError();
        changed = error == std::errc::file_exists;
        // An edit saved in its place meanwhile stays there; the version sealed, which it replaced, goes.
        if (changed && moved.unchanged()) (void)::unlinkat(folder, aside.c_str(), 0);
        if (!changed) moved.putBack();
        return changed ? std::error_code{} : error;
    }
    if (!isPlaced(name)) {
        // Another file was put at the replacement's name: it goes back there, and the original too.
        (void)renameAtNoReplace(folder, name, replacement);
        moved.putBack();
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    FileSteps::reach();
    auto standing = identifyAt(folder, name);
    // Written aside since, or taken away: what was moved aside and is still there goes back.
    const bool written = !moved.unchanged() && moved.holdsMoved();
    changed = written || !standing || !standing->sameFile(placed);
    if (!changed) {
        if (moved.unchanged()) (void)::unlinkat(folder, aside.c_str(), 0);
        FileSteps::reach();
        (void)::fsync(folder);
        // The last look is at what stands at the name: an editor's save over the encryption
        // meanwhile stays, and the encryption, which it replaced, is gone.
        changed = !isPlaced(name);
        return {};
    }
    if (standing && !standing->sameFile(placed)) {
        // An editor's save over the encryption stays, and the version it replaced goes (unless
        // written meanwhile too: then both stay).
        if (!written) (void)::unlinkat(folder, aside.c_str(), 0);
    } else if (standing) {
        // Written once its encryption stood in its place: the file as written goes back over it.
        (void)::renameat(folder, aside.c_str(), folder, name.c_str());
    } else {
        moved.putBack();
    }
    return {};
}

std::error_code SealedFiles::syncFolder(const std::string& folder) {
    FileSteps::reach();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return lastError();
    FileDescriptor owner(fd);
    if (::fsync(fd) != 0) return lastError();
    return {};
}

std::error_code SealedFiles::makePrivateFolder(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return lastError();
        FileSteps::reach();
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return lastError();
        if (::lstat(path.c_str(), &st) != 0) return lastError();
        (void)syncFolder(folderOf(path));
    }
    if (S_ISLNK(st.st_mode)) {
        // Followed as the steps follow it, where nobody but us or root could have placed it.
        const auto folder = SafePath::openFolder(path);
        if (folder.get() < 0 || ::fstat(folder.get(), &st) != 0) return lastError();
        if (st.st_uid != ::geteuid()) return std::make_error_code(std::errc::permission_denied);
        if ((st.st_mode & 07777) != 0700 && ::fchmod(folder.get(), 0700) != 0) return lastError();
        return {};
    }
    if (!S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::not_a_directory);
    if (st.st_uid != ::geteuid()) return std::make_error_code(std::errc::permission_denied);
    if ((st.st_mode & 07777) != 0700 && ::chmod(path.c_str(), 0700) != 0) return lastError();
    return {};
}

}  // namespace platform
