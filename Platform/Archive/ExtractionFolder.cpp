#include "Platform/Archive/ExtractionFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Platform/Archive/EntryPaths.h"

namespace platform {

namespace {

std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool isEmptyFolder(int fd) {
    const auto names = EntryPaths::namesIn(fd);
    return names && names->empty();
}

}  // namespace

ExtractionFolder::ExtractionFolder(std::string path, FileDescriptor parent, std::string name, FileDescriptor fd,
                                   bool madeHere)
    : path_(std::move(path)), parent_(std::move(parent)), name_(std::move(name)), fd_(std::move(fd)), madeHere_(madeHere) {}

ExtractionFolder::Made ExtractionFolder::makeNew(const std::string& folder) {
    const auto path = trimmed(folder);
    const auto slash = path.find_last_of('/');
    const FileDescriptor parent(::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.isOpen()) {
        Made made;
        made.error = "The folder " + path + " cannot be made: " + std::strerror(errno) + ".";
        return made;
    }
    return makeNew(parent.get(), slash == std::string::npos ? path : path.substr(slash + 1), path);
}

ExtractionFolder::Made ExtractionFolder::makeNew(int above, const std::string& name, const std::string& path) {
    Made made;
    FileDescriptor parent(::fcntl(above, F_DUPFD_CLOEXEC, 0));
    if (!parent.isOpen() || name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        made.error = "The folder " + path + " cannot be made: " + std::strerror(parent.isOpen() ? EINVAL : errno) + ".";
        return made;
    }
    if (::mkdirat(parent.get(), name.c_str(), 0777) != 0) {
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
    made.folder = ExtractionFolder(path, std::move(parent), name, std::move(fd), true);
    return made;
}

std::optional<ExtractionFolder> ExtractionFolder::prepare(const std::string& folder, std::string& error) {
    // The folders above are the caller's to name; only the last one is made and held here.
    std::error_code ignored;
    std::filesystem::create_directories(parentOf(trimmed(folder)), ignored);
    auto made = makeNew(folder);
    if (made.folder) return std::move(made.folder);
    if (!made.taken) {
        error = made.error.empty() ? "The folder to extract into cannot be made." : made.error;
        return std::nullopt;
    }
    const auto path = trimmed(folder);
    FileDescriptor parent(::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::string name = path.substr(path.find_last_of('/') + 1);
    FileDescriptor fd(parent.isOpen() ? ::openat(parent.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                                      : -1);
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
    return ExtractionFolder(path, std::move(parent), name, std::move(fd), false);
}

void ExtractionFolder::removeIfEmpty() const {
    struct stat held {}, named {};
    if (::fstat(fd_.get(), &held) != 0 ||
        ::fstatat(parent_.get(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino)
        return;
    ::unlinkat(parent_.get(), name_.c_str(), AT_REMOVEDIR);  // only ever removes an empty folder
}

}  // namespace platform
