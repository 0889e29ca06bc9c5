/*
 * Carries out file operations through Linux system calls and reports failure by error code, empty
 * optional or false. Both moves try a rename first and turn to copying and then deleting only when
 * the two places are on different file systems. Regular files are copied by copyFile(), which
 * syncs the copy before it reports success, so the original is not removed too early. Removal and
 * copying treat a symbolic link as an item of its own, not as what it points to. writeAtomically()
 * replaces its target by renaming a finished temporary file over it.
 */
#include "Platform/Foundation/FileManager.h"

#include "Platform/Foundation/DeletionCheck.h"
#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/Foundation/FileStat.h"
#include "Platform/Foundation/Path.h"
#include "Platform/Foundation/SystemError.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

std::error_code writeAll(int fd, std::string_view data) {
    // write() may take fewer bytes than offered: if 60 of 100 are taken, the view shrinks to the
    // last 40 for the next round. EINTR means none were taken, so the same bytes are offered
    // again.
    while (!data.empty()) {
        ssize_t n = write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

// Removes everything inside the open folder `fd`, never following a link.
std::error_code removeContents(int fd) {
    // closedir() also closes the descriptor given to fdopendir(), so the listing runs on a
    // duplicate and `fd` stays usable for the unlinkat() calls. The two share one read position,
    // so `fd` must be freshly opened, as it is in both callers.
    int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return lastError();
    DIR* dir = fdopendir(copy);
    if (!dir) {
        close(copy);
        return lastError();
    }
    // All names are gathered before the first removal, because POSIX leaves open what readdir()
    // returns for entries removed during a scan.
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(dir);
    for (const std::string& name : names) {
        if (unlinkat(fd, name.c_str(), 0) == 0) continue;
        // Linux answers EISDIR for a folder, while POSIX names EPERM. EPERM can also be a plain
        // refusal to remove a file; the O_DIRECTORY open below then fails and ends the attempt.
        if (errno != EISDIR && errno != EPERM) return lastError();
        FileDescriptor child(openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (child.get() < 0) return lastError();
        // The listing's duplicate is closed by now, so the recursion holds one descriptor per
        // level of depth.
        if (auto error = removeContents(child.get())) return error;
        if (unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0) return lastError();
    }
    return {};
}

// The original's access ACL goes with its copy: without it the copy's group bits, which are the
// ACL's mask, would grant its owning group what the ACL gave named users and groups alone. Where
// the copy's file system keeps no ACL, the copy keeps its owner's bits only.
std::error_code copyAccessList(int in, int out, mode_t mode) {
    constexpr const char* accessList = "system.posix_acl_access";
    std::vector<char> list;
    for (;;) {
        const ssize_t needed = fgetxattr(in, accessList, nullptr, 0);
        // No list on the file, or a file system that keeps none, counts as success: the mode
        // already set says everything.
        if (needed < 0) return errno == ENODATA || errno == ENOTSUP ? std::error_code() : lastError();
        list.resize(static_cast<std::size_t>(needed));
        const ssize_t length = fgetxattr(in, accessList, list.data(), list.size());
        if (length >= 0) {
            list.resize(static_cast<std::size_t>(length));
            break;
        }
        if (errno != ERANGE) return lastError();  // grown meanwhile: asked again
    }
    if (fsetxattr(out, accessList, list.data(), list.size(), 0) == 0) return {};
    if (errno != ENOTSUP) return lastError();
    // For example, mode 0750 becomes 0700.
    return fchmod(out, mode & ~(S_IRWXG | S_IRWXO)) == 0 ? std::error_code() : lastError();
}

// `from` and `to` are relative to their folders (AT_FDCWD for plain paths). A copy for `owner` is
// made only of a file of `owner`'s, as the open file says, and is given to `owner` with no set-id
// bit: what root copies for someone never runs as another user or group. Without `owner`, the copy
// is its maker's, and loses its set-id bits unless the maker owned the original.
std::error_code copyFile(int fromFolder, const std::string& from, int toFolder, const std::string& to,
                         const FileManager::CopyOwner* owner) {
    // Non-blocking: a FIFO swapped in after the caller's lstat must not hang the copy.
    FileDescriptor in(openat(fromFolder, from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) return lastError();
    struct stat opened {};
    // Type, owner and mode are taken from the open file, not from its name, so they describe the
    // very file whose bytes are read.
    if (fstat(in.get(), &opened) != 0) return lastError();
    if (!S_ISREG(opened.st_mode)) return std::make_error_code(std::errc::not_supported);
    // O_EXCL fails with EEXIST on any taken name, even a dangling link; callers rely on that error
    // to know the target is not theirs to clean up. Mode 0600 keeps other users out while the copy
    // is incomplete.
    FileDescriptor out(openat(toFolder, to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.get() < 0) return lastError();
    // After the name is taken, so that the caller's clean-up removes only what was made here.
    if (owner && opened.st_uid != owner->uid) return std::make_error_code(std::errc::operation_not_permitted);
    std::array<char, 1 << 16> buffer;
    for (;;) {
        ssize_t n = read(in.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        if (n == 0) break;
        if (auto error = writeAll(out.get(), std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return error;
    }
    constexpr mode_t setIds = S_ISUID | S_ISGID;
    mode_t mode = opened.st_mode & 07777;
    if (owner) {
        // The original's group is kept only if `owner` belongs to it. A file of group 50 copied
        // for someone with gid 100 and groups {27, 100} ends up in group 100.
        const bool inGroup =
            opened.st_gid == owner->gid || std::ranges::find(owner->groups, opened.st_gid) != owner->groups.end();
        if (fchown(out.get(), owner->uid, inGroup ? opened.st_gid : owner->gid) != 0) return lastError();
        mode &= ~setIds;
    } else if (opened.st_uid != geteuid() || opened.st_gid != getegid()) {
        mode &= ~setIds;
    }
    // The mode comes after the change of owner, so the group bits open the file only to the final
    // group. Unlike the mode given to openat(), this one is not cut down by the umask.
    if (fchmod(out.get(), mode) != 0) return lastError();
    if (auto error = copyAccessList(in.get(), out.get(), mode)) return error;
    // A move removes the original right after the copy: the copy must be on disk first.
    if (fsync(out.get()) != 0) return lastError();
    return {};
}

}  // namespace

std::optional<ResourceValues> FileManager::resourceValues(const std::string& path) {
    return detail::statAt(AT_FDCWD, path.c_str(), path::lastComponent(path));
}

bool FileManager::fileExists(const std::string& path) {
    struct stat st {};
    // lstat() looks at the link itself, so a dangling link counts as existing.
    return lstat(path.c_str(), &st) == 0;
}

bool FileManager::isMissing(const std::string& path) {
    struct stat st {};
    // Only ENOENT counts. For a path behind a folder that may not be searched, both this and
    // fileExists() answer false, so neither is the opposite of the other.
    return lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

bool FileManager::isDirectory(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileManager::isDeletableFile(const std::string& path) {
    struct stat item {};
    if (lstat(path.c_str(), &item) != 0) return false;
    return DeletionCheck::FolderAccess::of(path::folderOf(path)).allowsRemoval(geteuid(), item.st_uid);
}

std::vector<std::string> FileManager::contentsOfDirectory(const std::string& folder, std::error_code* error) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        if (error) *error = lastError();
        return names;
    }
    while (dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(dir);
    // readdir() promises no order; sorting by bytes makes the result repeatable.
    std::sort(names.begin(), names.end());
    if (error) error->clear();
    return names;
}

std::error_code FileManager::createDirectory(const std::string& path, bool withIntermediateDirectories,
                                             unsigned mode) {
    if (mkdir(path.c_str(), mode) == 0) return {};
    if (!withIntermediateDirectories) return lastError();
    // EEXIST also comes for a file or a link, so only a real folder counts as success. This
    // leniency applies only with intermediate folders; without them an existing folder is an
    // error.
    if (errno == EEXIST) return isDirectory(path) ? std::error_code() : lastError();
    if (errno != ENOENT) return lastError();
    std::string parent = path::deletingLastComponent(path);
    // Ends the recursion when there is no higher folder left to make.
    if (parent.empty() || parent == path) return lastError();
    if (auto error = createDirectory(parent, true, mode)) return error;
    // With only /a present, making /a/b/c fails with ENOENT, the recursion makes /a/b, and this
    // second try makes c. EEXIST on a folder here means another process made it meanwhile, which
    // is just as good.
    if (mkdir(path.c_str(), mode) == 0 || (errno == EEXIST && isDirectory(path))) return {};
    return lastError();
}

std::error_code FileManager::removeItem(const std::string& path) {
    if (unlink(path.c_str()) == 0) return {};
    if (errno != EISDIR && errno != EPERM) return lastError();
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) return lastError();
    // A failure partway is not undone: the folder stays with whatever had not yet been removed.
    if (auto error = removeContents(fd.get())) return error;
    if (rmdir(path.c_str()) != 0) return lastError();
    return {};
}

std::error_code FileManager::removeFile(const std::string& path) {
    // unlink() refuses folders, so this never removes a tree.
    return unlink(path.c_str()) == 0 ? std::error_code() : lastError();
}

std::error_code FileManager::moveItem(const std::string& from, const std::string& to) {
    // With RENAME_NOREPLACE the kernel checks the target name and renames in a single step.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (errno == EINVAL || errno == ENOSYS) {  // a file system without the no-replace flag
        if (fileExists(to)) return std::make_error_code(std::errc::file_exists);
        if (rename(from.c_str(), to.c_str()) == 0) return {};
    }
    // errno belongs to whichever rename ran last, so the plain rename's EXDEV leads to the copy as
    // well.
    if (errno != EXDEV) return lastError();
    // Across file systems: copy, then remove the original. The copy refuses a taken name, which
    // is never removed; any other failed copy takes back only what it made.
    if (auto error = copyItem(from, to)) {
        if (error != std::errc::file_exists) removeItem(to);
        return error;
    }
    // If this removal fails, the finished copy stays and the error is returned, so both may exist.
    return removeItem(from);
}

std::error_code FileManager::moveItemAt(int fromFolder, const std::string& name, int toFolder, const CopyOwner& owner) {
    if (renameat2(fromFolder, name.c_str(), toFolder, name.c_str(), RENAME_NOREPLACE) == 0) return {};
    struct stat st {};
    if (errno == EINVAL || errno == ENOSYS) {  // a file system without the no-replace flag
        if (fstatat(toFolder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            return std::make_error_code(std::errc::file_exists);
        if (renameat(fromFolder, name.c_str(), toFolder, name.c_str()) == 0) return {};
    }
    if (errno != EXDEV) return lastError();
    if (fstatat(fromFolder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return lastError();
    // Refused before copyFile() opens it, since merely opening a device can have effects. Across
    // file systems this move therefore takes regular files only, unlike moveItem().
    if (!S_ISREG(st.st_mode)) return std::make_error_code(std::errc::not_supported);
    if (auto error = copyFile(fromFolder, name, toFolder, name, &owner)) {
        if (error != std::errc::file_exists) unlinkat(toFolder, name.c_str(), 0);
        return error;
    }
    return unlinkat(fromFolder, name.c_str(), 0) == 0 ? std::error_code() : lastError();
}

std::error_code FileManager::copyItem(const std::string& from, const std::string& to) {
    struct stat st {};
    if (lstat(from.c_str(), &st) != 0) return lastError();
    if (fileExists(to)) return std::make_error_code(std::errc::file_exists);
    if (S_ISLNK(st.st_mode)) {
        // readlink() adds no terminator and returns the length, to which the string is then cut.
        std::string target(static_cast<std::size_t>(st.st_size) + 1, '\0');
        ssize_t n = readlink(from.c_str(), target.data(), target.size());
        if (n < 0) return lastError();
        target.resize(static_cast<std::size_t>(n));
        return symlink(target.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
    }
    if (S_ISREG(st.st_mode)) return copyFile(AT_FDCWD, from, AT_FDCWD, to, nullptr);
    if (!S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::not_supported);
    // The folder is 0700 while it is being filled and gets its real mode last; an original of 0555
    // would otherwise keep its own children from being created.
    if (mkdir(to.c_str(), 0700) != 0) return lastError();
    std::error_code error;
    std::vector<std::string> names = contentsOfDirectory(from, &error);
    if (error) return error;
    for (const std::string& name : names)
        if (auto childError = copyItem(path::join(from, name), path::join(to, name))) return childError;
    return chmod(to.c_str(), st.st_mode & 07777) == 0 ? std::error_code() : lastError();
}

std::optional<std::string> FileManager::contentsOfFile(const std::string& path, std::size_t atMost, std::error_code* error) {
    const auto failed = [&](int why) -> std::optional<std::string> {
        if (error) *error = std::error_code(why, std::generic_category());
        return std::nullopt;
    };
    // O_NONBLOCK keeps the open from waiting for a writer on a FIFO, which the type check then
    // turns away. Links are followed here, unlike in a copy.
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (fd.get() < 0 || fstat(fd.get(), &st) != 0) return failed(errno);
    if (!S_ISREG(st.st_mode)) return failed(EINVAL);
    std::string data;
    std::array<char, 1 << 16> buffer;
    while (data.size() < atMost) {
        // Each read asks for no more than is still allowed: with atMost 100000, at most 65536
        // bytes and then 34464. A longer file is cut at the limit without an error.
        ssize_t n = read(fd.get(), buffer.data(), std::min(buffer.size(), atMost - data.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(errno);
        if (n == 0) break;
        data.append(buffer.data(), static_cast<std::size_t>(n));
    }
    if (error) error->clear();
    return data;
}

std::error_code FileManager::writeAtomically(const std::string& path, std::string_view data, unsigned mode) {
    std::string folder = path::folderOf(path);
    // The temporary file lies in the target's own folder because rename() cannot cross file
    // systems. mkostemp() replaces the X's in place, so the string then holds the real name.
    std::string temporary = path::join(folder, "." + path::lastComponent(path) + ".XXXXXX");
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return lastError();
    std::error_code error = writeAll(fd, data);
    // mkostemp() creates the file as 0600; this sets the requested mode whatever the umask.
    if (!error && fchmod(fd, mode) != 0) error = lastError();
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (!error && fsync(fd) != 0) error = lastError();
    // The descriptor is closed even after a failure, and an earlier error is not overwritten.
    if (close(fd) != 0 && !error) error = lastError();
    if (!error && rename(temporary.c_str(), path.c_str()) != 0) error = lastError();
    if (error) {
        unlink(temporary.c_str());
        return error;
    }
    // The rename is durable only once the folder itself is synced.
    FileDescriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new content is already in place here, so an error means only that the rename may not
    // survive a crash.
    if (dir.get() < 0 || fsync(dir.get()) != 0) return lastError();
    return {};
}

bool FileManager::isPackageExtension(std::string_view extension) {
    static constexpr std::array<std::string_view, 20> known = {
        "app",    "appex",   "bundle",      "component",     "framework", "kext",     "mdimporter",
        "mpkg",   "photolibrary", "photoslibrary", "pkg", "plugin",   "prefpane",   "qlgenerator",
        "rtfd",   "saver",   "wdgt",        "xpc",           "docset",    "fcpbundle"};
    std::string lower(extension);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return std::find(known.begin(), known.end(), lower) != known.end();
}

}  // namespace platform
