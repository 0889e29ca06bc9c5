#include "Platform/System/SealedFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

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

std::error_code failAndRemove(int fd, const std::string& path, std::error_code error) {
    if (fd >= 0) ::close(fd);
    ::unlink(path.c_str());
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

// Whether the file moved aside is still as it was moved: no write reached it since.
bool stillAsMoved(int folder, const std::string& aside, const FileIdentity& moved) {
    const auto now = SealedFiles::identifyAt(folder, aside);
    return now && now->sameVersion(moved);
}

// Moves `name` aside as the version `sealed`, checked there once moved (a rename moves its change
// time, so it is compared before) and again at the next step; put back and `changed` when it is
// another file or version.
std::error_code moveAsideIfUnchanged(int folder, const std::string& name, const std::string& aside,
                                     const FileIdentity& sealed, bool& changed) {
    FileSteps::reach();
    const auto before = SealedFiles::identifyAt(folder, name);
    changed = !before || !before->sameVersion(sealed);
    if (changed) return {};
    if (renameAtNoReplace(folder, name, aside) != 0) return lastError();
    const auto moved = SealedFiles::identifyAt(folder, aside);
    changed = !moved || !moved->sameFile(sealed) || moved->size != sealed.size ||
              moved->modifiedNanoseconds != sealed.modifiedNanoseconds;
    if (!changed) {
        FileSteps::reach();
        changed = !stillAsMoved(folder, aside, *moved);
    }
    // Another file took its name between the check and the move, or was written since: it goes
    // back, unless its name was taken again meanwhile, when it stays aside rather than replace what
    // stands there.
    if (changed) (void)renameAtNoReplace(folder, aside, name);
    return {};
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<FileIdentity> SealedFiles::identify(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return identityOf(st);
}

std::optional<FileIdentity> SealedFiles::identifyAt(int folder, const std::string& name) {
    struct stat st;
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return identityOf(st);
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
                                      FileIdentity* source) {
    struct stat st;
    const int in = openRegular(from, &st);
    if (in < 0) return lastError();
    FileDescriptor input(in);
    if (source) *source = identityOf(st);
    const int out = createExclusive(to, 0600, O_RDWR);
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
    if (const auto error = syncAndClose(out)) return failAndRemove(-1, to, error);
    return {};
}

std::error_code SealedFiles::openInto(const std::string& from, const std::string& to, const SealKey& key,
                                      const Sealing::Admit& admit, SealMetadata* metadata) {
    struct stat st;
    const int in = openRegular(from, &st);
    if (in < 0) return lastError();
    FileDescriptor input(in);
    // The mode is inside the encryption; until it is known the clear file stays private.
    const int out = createExclusive(to, 0600);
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
    if (const auto error = syncAndClose(out)) return failAndRemove(-1, to, error);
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
    const int fd = openRegular(sealed, &st);
    if (fd < 0) return false;
    FileDescriptor owner(fd);
    const auto size = Sealing::contentSize(fd);
    const auto clearFile = identify(clear);
    // Sizes first: a different file at the path is told apart without reading either.
    if (!size || !clearFile || static_cast<std::uint64_t>(clearFile->size) != *size) return false;
    std::string digest;
    if (!Sealing::verifyFd(fd, key, &digest)) return false;
    return digest == plainDigest(clear);
}

std::error_code SealedFiles::writeNew(const std::string& path, std::string_view bytes) {
    const int fd = createExclusive(path, 0600);
    if (fd < 0) return lastError();
    if (const auto error = writeBytes(fd, bytes)) return failAndRemove(fd, path, error);
    if (const auto error = syncAndClose(fd)) return failAndRemove(-1, path, error);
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
    if (const auto error = syncAndClose(out)) return failAndRemove(-1, to, error);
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
                                               const FileIdentity& sealed, bool& changed) {
    if (const auto error = moveAsideIfUnchanged(folder, name, aside, sealed, changed); error || changed) return error;
    if (::unlinkat(folder, aside.c_str(), 0) != 0) {
        const auto error = lastError();
        (void)renameAtNoReplace(folder, aside, name);
        return error;
    }
    return {};
}

std::error_code SealedFiles::replaceIfUnchanged(int folder, const std::string& name, const std::string& replacement,
                                                const std::string& aside, const FileIdentity& sealed, bool& changed) {
    if (const auto error = moveAsideIfUnchanged(folder, name, aside, sealed, changed); error || changed) return error;
    const auto moved = identifyAt(folder, aside);
    if (!moved) return std::make_error_code(std::errc::no_such_file_or_directory);
    if (renameAtNoReplace(folder, replacement, name) != 0) {
        const auto error = lastError();
        // An edit saved in its place meanwhile stays there, and the version sealed beside it.
        changed = error == std::errc::file_exists;
        if (changed) return {};
        (void)renameAtNoReplace(folder, aside, name);
        return error;
    }
    FileSteps::reach();
    if (!stillAsMoved(folder, aside, *moved)) {
        // Written once its encryption stood in its place: the file as written goes back over it.
        changed = true;
        (void)::renameat(folder, aside.c_str(), folder, name.c_str());
        return {};
    }
    // The encryption stands: a clear copy left aside is the start-up check's to remove.
    (void)::unlinkat(folder, aside.c_str(), 0);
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
