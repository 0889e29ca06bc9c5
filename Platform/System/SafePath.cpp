/*
 * Reaches folders by descriptor, opening each component relative to the folder before it, so
 * renaming a folder already opened does not divert the walk. The functions that open a folder by
 * path or name all end in walk, which holds the rule for links. Failure comes back as a descriptor
 * that is not open or as an empty optional, with the reason in errno, so nothing should disturb
 * errno before the caller reads it.
 */
#include "Platform/System/SafePath.h"

#include "Platform/System/PathParts.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>

namespace platform {
namespace {

constexpr int maxLinks = 40;  // as the kernel allows
// O_NOFOLLOW makes a link fail to open instead of being followed, which is how walk comes to
// examine it.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;

// Empty components are dropped: "/usr//lib/" gives "usr" and "lib". "/" gives none, so walking it
// returns the root itself.
std::deque<std::string> components(const std::string& path) {
    std::deque<std::string> parts;
    for (std::string::size_type start = 0; start < path.size();) {
        std::string::size_type end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A link nobody but us (or root, who could do anything anyway) could have put there, or changed since.
bool isTrustedLink(int folder, const struct stat& link) {
    struct stat holder {};
    const uid_t self = ::geteuid();
    const auto trusted = [self](uid_t owner) { return owner == self || owner == 0; };
    // A link's own mode protects nothing, so the holding folder's is checked. The sticky bit makes
    // no exception: a link in a folder of mode 1777 is refused.
    return ::fstat(folder, &holder) == 0 && trusted(link.st_uid) && trusted(holder.st_uid) &&
           (holder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Owns `folder` and replaces it with each component opened. A link's target is put in front of the
// components still to come: for "/lib/x" with "lib" pointing to "usr/lib", the rest "x" becomes
// "usr", "lib", "x". The target's components thus pass the same checks as the path's own.
FileDescriptor walk(FileDescriptor folder, std::deque<std::string> parts) {
    int links = 0;
    while (folder.isOpen() && !parts.empty()) {
        const std::string name = std::move(parts.front());
        parts.pop_front();
        if (name == ".") continue;
        FileDescriptor next(::openat(folder.get(), name.c_str(), folderFlags));
        if (next.isOpen()) {
            folder = std::move(next);
            continue;
        }
        // Opening a link with these flags gives one of these two errors, but a plain file gives
        // ENOTDIR too, so the entry is looked at below. Other errors are final and keep their
        // errno.
        if (errno != ELOOP && errno != ENOTDIR) return next;
        struct stat st {};
        if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return FileDescriptor();
        if (!S_ISLNK(st.st_mode)) {
            errno = ENOTDIR;
            return FileDescriptor();
        }
        // Counts across the whole walk, so links that point at each other end: 40 are followed,
        // the 41st gives ELOOP.
        if (!isTrustedLink(folder.get(), st) || ++links > maxLinks) {
            errno = ELOOP;
            return FileDescriptor();
        }
        std::string target(PATH_MAX, '\0');
        ssize_t length = ::readlinkat(folder.get(), name.c_str(), target.data(), target.size());
        // A target that fills the buffer may have been cut short, and following it could lead
        // elsewhere. Refusing an empty one keeps front() below valid.
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            errno = ELOOP;
            return FileDescriptor();
        }
        target.resize(static_cast<std::size_t>(length));
        std::deque<std::string> inserted = components(target);
        parts.insert(parts.begin(), inserted.begin(), inserted.end());
        // A relative target goes on from the folder holding the link; an absolute one starts again
        // at the root.
        if (target.front() == '/') folder = FileDescriptor(::open("/", folderFlags));
    }
    return folder;
}

std::optional<PathParts> absoluteParts(const std::string& path) {
    std::optional<PathParts> parts = PathParts::split(path);
    // A bare name has the folder ".", so it fails here as a relative path does.
    if (parts && parts->folder.front() == '/') return parts;
    errno = EINVAL;
    return std::nullopt;
}

}  // namespace

FileDescriptor SafePath::openFolder(const std::string& path) {
    if (path.empty() || path.front() != '/') {
        errno = EINVAL;
        return FileDescriptor();
    }
    return walk(FileDescriptor(::open("/", folderFlags)), components(path));
}

std::optional<SafePath::Parent> SafePath::openParent(const std::string& path) {
    std::optional<PathParts> parts = absoluteParts(path);
    if (!parts) return std::nullopt;
    FileDescriptor folder = openFolder(parts->folder);
    if (!folder.isOpen()) return std::nullopt;
    return Parent{std::move(folder), std::move(parts->name)};
}

std::optional<SafePath::Parents::Held> SafePath::Parents::open(const std::string& path) {
    std::optional<PathParts> parts = absoluteParts(path);
    if (!parts) return std::nullopt;
    // Folders are compared by their text: "/a/x" and then "/a/y" reuse one descriptor. After a
    // failed open folder_ is closed, so the next call opens again whatever path_ still says.
    if (!folder_.isOpen() || parts->folder != path_) {
        folder_ = openFolder(parts->folder);
        if (!folder_.isOpen()) return std::nullopt;
        path_ = std::move(parts->folder);
    }
    return Held{folder_.get(), std::move(parts->name)};
}

FileDescriptor SafePath::openChild(int folder, const std::string& name) {
    // The walk closes the descriptor it is given, so it gets a duplicate and the caller's stays
    // open.
    FileDescriptor start(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    return walk(std::move(start), {name});
}

FileDescriptor SafePath::makeChild(int folder, const std::string& name, int model) {
    struct stat like {};
    // Looked at first, so that an unusable model leaves no new folder behind.
    if (::fstat(model, &like) != 0) return FileDescriptor();
    // Private until it is handed over, so nobody reaches it in between.
    if (::mkdirat(folder, name.c_str(), 0700) != 0) return errno == EEXIST ? openChild(folder, name) : FileDescriptor();
    FileDescriptor made = openChild(folder, name);
    struct stat st {};
    std::optional<std::vector<std::string>> names = made.isOpen() ? entryNames(made.get()) : std::nullopt;
    // The name may lead to another folder by now, so owner and mode are changed only on an empty
    // one of ours, and through the descriptor. The owner and group come before the mode: the
    // folder's first group never gets the rights meant for the model's.
    if (made.isOpen() && ::fstat(made.get(), &st) == 0 && st.st_uid == ::geteuid() && names && names->empty() &&
        (::fchown(made.get(), like.st_uid, like.st_gid) != 0 || ::fchmod(made.get(), like.st_mode & 07777) != 0))
        return FileDescriptor();
    return made;
}

std::optional<std::vector<std::string>> SafePath::entryNames(int folder) {
    // closedir closes the descriptor it reads from, so it gets a duplicate.
    int listFd = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        // fdopendir takes over the descriptor only when it succeeds.
        if (listFd >= 0) ::close(listFd);
        return std::nullopt;
    }
    std::vector<std::string> names;
    // readdir returns null both at the end and on an error; only errno tells them apart, so it is
    // cleared before each call.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
        errno = 0;
    }
    // Taken before closedir, which may set errno itself.
    const bool whole = errno == 0;
    ::closedir(dir);
    if (!whole) return std::nullopt;
    return names;
}

}  // namespace platform
