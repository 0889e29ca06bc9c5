#include "Platform/Archive/ExtractionFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <climits>
#include <filesystem>
#include <fstream>

#include "Platform/Archive/EntryPaths.h"
#include "Platform/System/PathParts.h"
#include "Platform/System/SafePath.h"

namespace platform {

namespace {

std::string trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool isEmptyFolder(int fd) {
    const auto names = EntryPaths::namesIn(fd);
    return names && names->empty();
}

// The folder at the absolute `path`, made with the folders above it that are missing (under the
// umask, as mkdir -p), each reached from "/" by SafePath's rule.
FileDescriptor folderMade(const std::string& path) {
    FileDescriptor folder = SafePath::openFolder(path);
    if (folder.isOpen() || errno != ENOENT) return folder;
    const auto parts = PathParts::split(path);
    if (!parts) return folder;
    FileDescriptor above = folderMade(parts->folder);
    if (!above.isOpen()) return above;
    if (::mkdirat(above.get(), parts->name.c_str(), 0777) != 0 && errno != EEXIST) return FileDescriptor();
    return SafePath::openChild(above.get(), parts->name);
}

// What the umask leaves of a new folder's 0777, read without changing the umask, which every
// thread shares.
mode_t newFolderMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("Umask:")) return 0777 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return 0755;
}

}  // namespace

ExtractionFolder::ExtractionFolder(std::string path, FileDescriptor parent, std::string name, FileDescriptor fd,
                                   bool madeHere)
    : path_(std::move(path)), parent_(std::move(parent)), name_(std::move(name)), fd_(std::move(fd)), madeHere_(madeHere) {}

ExtractionFolder::Made ExtractionFolder::makeNew(int above, const std::string& name, const std::string& path) {
    Made made;
    FileDescriptor parent(::fcntl(above, F_DUPFD_CLOEXEC, 0));
    if (!parent.isOpen() || name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        made.error = "The folder " + path + " cannot be made: " + std::strerror(parent.isOpen() ? EINVAL : errno) + ".";
        return made;
    }
    if (::mkdirat(parent.get(), name.c_str(), 0700) != 0) {
        made.taken = errno == EEXIST;
        if (!made.taken) made.error = "The folder " + path + " cannot be made: " + std::strerror(errno) + ".";
        return made;
    }
    // Whoever may write the folder above can swap the new name for a link or a folder of theirs
    // before it is opened: only a real, empty folder of ours is the one just made.
    FileDescriptor fd(::openat(parent.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0 || status.st_uid != ::geteuid() || !isEmptyFolder(fd.get())) {
        made.error = "The folder " + path + " was replaced as it was made: nothing was written.";
        return made;
    }
    std::error_code unknown;  // absolute, to be met again from "/" once the entries are in
    made.folder = ExtractionFolder(std::filesystem::absolute(path, unknown).string(), std::move(parent), name,
                                   std::move(fd), true);
    return made;
}

std::optional<ExtractionFolder> ExtractionFolder::prepare(const std::string& folder, std::string& error) {
    std::error_code unknown;
    const auto path = trimmed(std::filesystem::absolute(folder, unknown).lexically_normal().string());
    const auto parts = PathParts::split(path);
    // The folders above are the caller's to name; only the last one is made and held here.
    const FileDescriptor parent = parts ? folderMade(parts->folder) : FileDescriptor();
    if (!parent.isOpen()) {
        error = errno == ELOOP ? untrustedLink
                               : "The folder " + path + " cannot be made: " + std::strerror(parts ? errno : EINVAL) + ".";
        return std::nullopt;
    }
    auto made = makeNew(parent.get(), parts->name, path);
    if (made.folder) return std::move(made.folder);
    if (!made.taken) {
        error = made.error;
        return std::nullopt;
    }
    FileDescriptor fd(::openat(parent.get(), parts->name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0 || status.st_uid != ::geteuid()) {
        error = "The folder to extract into cannot be used: it is no folder of yours, or a link.";
        return std::nullopt;
    }
    // Never among what is there, even without replacing a file: the entries would add to folders
    // the person keeps (an autostart or hooks folder among dotfiles) and pass the links found there.
    if (!isEmptyFolder(fd.get())) {
        error = "The folder to extract into is not empty; nothing was written into it.";
        return std::nullopt;
    }
    FileDescriptor held(::fcntl(parent.get(), F_DUPFD_CLOEXEC, 0));
    return ExtractionFolder(path, std::move(held), parts->name, std::move(fd), false);
}

void ExtractionFolder::removeIfEmpty() const {
    struct stat held {}, named {};
    if (::fstat(fd_.get(), &held) != 0 ||
        ::fstatat(parent_.get(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino)
        return;
    ::unlinkat(parent_.get(), name_.c_str(), AT_REMOVEDIR);  // only ever removes an empty folder
}

bool ExtractionFolder::isAtItsPath() const {
    const auto shown = SafePath::openParent(path_);
    struct stat held {}, named {};
    return shown && ::fstat(fd_.get(), &held) == 0 &&
           ::fstatat(shown->folder.get(), shown->name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::optional<std::string> ExtractionFolder::settle() const {
    // Checked before it is opened: a folder found elsewhere, or moved while it was opened, is its
    // owner's alone, as it was while it filled.
    if (isAtItsPath()) {
        if (!madeHere_) return std::nullopt;
        ::fchmod(fd_.get(), newFolderMode());
        if (isAtItsPath()) return std::nullopt;
        ::fchmod(fd_.get(), 0700);
    }
    std::string now(PATH_MAX, '\0');
    const auto length = ::readlink(("/proc/self/fd/" + std::to_string(fd_.get())).c_str(), now.data(), now.size());
    now.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    if (now.empty() || now.front() != '/' || now.ends_with(" (deleted)")) return std::string();
    return now;
}

}  // namespace platform
