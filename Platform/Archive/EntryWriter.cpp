#include "Platform/Archive/EntryWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Platform/Archive/EntryPaths.h"
#include "Platform/Archive/ExtractionBounds.h"
#include "Platform/Archive/ExtractionFolder.h"

namespace platform {

namespace {

using EntryPaths::components;
using EntryPaths::joined;

const char* const existsAlready = "something of that name exists already";
const char* const tamperedWith = "The folder being extracted into was changed by someone else: extraction stopped.";
const char* const linkLeadsOut = "its link leads out of the folder or through another link";
const char* const folderReplaced = "someone else put a link or another item in place of the folder made for it";
const char* const folderGone = "someone else moved or removed the folder made for it";
// Enough for the ways of deep trees; emptied when full, so a walk starts again from the root.
constexpr std::size_t heldLimit = 256;

void setTimes(int folder, const char* name, const std::optional<timespec>& modified) {
    if (!modified) return;
    const timespec times[2] = {*modified, *modified};
    ::utimensat(folder, name, times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace

EntryWriter::EntryWriter(const ExtractionFolder& folder) : root_(folder.descriptor()), owner_(::geteuid()) {}

int EntryWriter::openFolder(const std::vector<std::string>& parts, std::size_t count, bool create, Outcome& failure) {
    if (held_.size() >= heldLimit) held_.clear();
    // From the deepest folder of the way already held: each was made or checked below the root as
    // below, and none is ever reached again by a name.
    std::string path = joined(parts, count);
    std::size_t start = count;
    int above = root_;
    for (; start > 0; --start, path.resize(start == 0 ? 0 : path.rfind('/'))) {
        if (const auto found = held_.find(path); found != held_.end()) {
            above = found->second.get();
            break;
        }
    }
    for (std::size_t i = start; i < count; ++i) {
        const char* name = parts[i].c_str();
        int next = ::openat(above, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        bool made = false;
        if (next < 0 && errno == ENOENT && create) {
            made = ::mkdirat(above, name, 0777) == 0;
            if (!made && errno != EEXIST) {
                failure = Outcome::refused(std::string("its folder could not be made: ") + std::strerror(errno));
                return -1;
            }
            next = ::openat(above, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0) {
            // The extraction never leaves a link where a folder goes (links are made last, and
            // nothing of the archive lies below one): a link here was put by someone else.
            failure = errno == ELOOP ? Outcome::stopped(tamperedWith)
                      : errno == ENOTDIR ? Outcome::refused(existsAlready)
                                         : Outcome::refused(std::string("its folder cannot be opened: ") +
                                                            std::strerror(errno));
            return -1;
        }
        FileDescriptor opened(next);
        struct stat status {};
        if (::fstat(next, &status) != 0 || status.st_uid != owner_) {
            failure = Outcome::stopped(tamperedWith);
            return -1;
        }
        path += (path.empty() ? "" : "/") + parts[i];
        if (made) folders_.push_back({path, static_cast<mode_t>(status.st_mode & 0777), {}, status.st_dev, status.st_ino});
        above = (held_[path] = std::move(opened)).get();
    }
    return above;
}

int EntryWriter::parentOf(const std::string& pathname, bool create, std::string& leaf, Outcome& failure) {
    const auto parts = components(pathname);
    if (parts.empty()) {
        failure = Outcome::refused("it has no name");
        return -1;
    }
    leaf = parts.back();
    return openFolder(parts, parts.size() - 1, create, failure);
}

EntryWriter::Outcome EntryWriter::makeFolder(const std::string& pathname, mode_t mode, std::optional<timespec> modified) {
    Outcome outcome;
    std::string leaf;
    const int parent = parentOf(pathname, true, leaf, outcome);
    if (parent < 0) return outcome;
    // Made open to its owner while its entries are written; its own mode comes at the end.
    if (::mkdirat(parent, leaf.c_str(), (mode & 0777) | 0700) == 0) {
        const FileDescriptor made(::openat(parent, leaf.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!made.isOpen() || ::fstat(made.get(), &status) != 0 || status.st_uid != owner_)
            return Outcome::stopped(tamperedWith);
        folders_.push_back({pathname, static_cast<mode_t>(status.st_mode & mode & 0777), modified, status.st_dev,
                            status.st_ino});
        return outcome;
    }
    struct stat existing {};
    if (errno == EEXIST && ::fstatat(parent, leaf.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(existing.st_mode))
        return outcome;  // an earlier entry's folder takes this one's contents
    return Outcome::refused(errno == EEXIST ? existsAlready : std::strerror(errno));
}

EntryWriter::Outcome EntryWriter::makeFile(const std::string& pathname, mode_t mode, FileDescriptor& file) {
    Outcome outcome;
    std::string leaf;
    const int parent = parentOf(pathname, true, leaf, outcome);
    if (parent < 0) return outcome;
    file = FileDescriptor(::openat(parent, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777));
    if (!file.isOpen()) return Outcome::refused(errno == EEXIST ? existsAlready : std::strerror(errno));
    return outcome;
}

void EntryWriter::finishFile(FileDescriptor& file, std::int64_t size, std::optional<timespec> modified) {
    // Data that ends in a hole leaves the file short of its size.
    if (size > 0 && ::lseek(file.get(), 0, SEEK_END) < size) (void)::ftruncate(file.get(), size);
    if (modified) {
        const timespec times[2] = {*modified, *modified};
        ::futimens(file.get(), times);
    }
    file = FileDescriptor();
}

EntryWriter::Outcome EntryWriter::makeHardLink(const std::string& pathname, const std::string& original) {
    const auto parts = components(original);
    if (parts.empty() || std::find(parts.begin(), parts.end(), "..") != parts.end()) return Outcome::refused(linkLeadsOut);
    Outcome outcome;
    const int folder = openFolder(parts, parts.size() - 1, false, outcome);
    if (folder < 0) return outcome.kind == Outcome::Kind::stopped ? outcome : Outcome::refused(linkLeadsOut);
    // Linked through the descriptor of what was checked, so a name swapped meanwhile changes nothing.
    FileDescriptor target(::openat(folder, parts.back().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!target.isOpen() || ::fstat(target.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != owner_)
        return Outcome::refused(linkLeadsOut);
    std::string leaf;
    const int parent = parentOf(pathname, true, leaf, outcome);
    if (parent < 0) return outcome;
    const std::string held = "/proc/self/fd/" + std::to_string(target.get());
    if (::linkat(AT_FDCWD, held.c_str(), parent, leaf.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return Outcome::refused(errno == EEXIST ? existsAlready : std::strerror(errno));
    return outcome;
}

EntryWriter::Outcome EntryWriter::moveFileIn(int from, const std::string& name, const std::string& pathname) {
    Outcome outcome;
    std::string leaf;
    const int parent = parentOf(pathname, true, leaf, outcome);
    if (parent < 0) return outcome;
    if (::renameat2(from, name.c_str(), parent, leaf.c_str(), RENAME_NOREPLACE) != 0)
        return Outcome::refused(errno == EEXIST ? existsAlready : "it could not be moved in place");
    return outcome;
}

void EntryWriter::addLink(const std::string& pathname, const std::string& target, std::optional<timespec> modified) {
    links_.push_back({pathname, target, modified});
}

EntryWriter::Outcome EntryWriter::makeLink(const Link& link) {
    if (link.target.empty() || link.target.front() == '/') return Outcome::refused(linkLeadsOut);
    // Its folder is made first, and found again once its target's way was walked (a walk may let go
    // of the folder an earlier one gave).
    Outcome outcome;
    std::string leaf;
    if (parentOf(link.pathname, true, leaf, outcome) < 0) return outcome;
    // Followed on disk from the link's folder: every folder the target passes is a real folder
    // below the root (so its ".." is the one above it), and only its last name may be missing or
    // be a link, itself judged where it lies.
    auto resolved = components(link.pathname);
    resolved.pop_back();
    const auto steps = components(link.target);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] == "..") {
            if (resolved.empty()) return Outcome::refused(linkLeadsOut);
            resolved.pop_back();
            continue;
        }
        resolved.push_back(steps[i]);
        if (i + 1 == steps.size()) break;
        Outcome passed;
        if (openFolder(resolved, resolved.size(), false, passed) < 0) return Outcome::refused(linkLeadsOut);
    }
    const int parent = parentOf(link.pathname, true, leaf, outcome);
    if (parent < 0) return outcome;
    if (::symlinkat(link.target.c_str(), parent, leaf.c_str()) != 0)
        return Outcome::refused(errno == EEXIST ? existsAlready : std::strerror(errno));
    setTimes(parent, leaf.c_str(), link.modified);
    return outcome;
}

EntryWriter::Outcome EntryWriter::finish(std::vector<ArchiveRefusal>& refused) {
    for (const auto& link : links_) {
        auto outcome = makeLink(link);
        if (outcome.kind == Outcome::Kind::stopped) return outcome;
        if (outcome.kind == Outcome::Kind::refused) refused.push_back({link.pathname, outcome.reason});
        if (refused.size() >= ExtractionBounds::refusalLimit) return Outcome::stopped(ExtractionBounds::tooManyRefusals());
    }
    links_.clear();
    // Deepest last in archive order: its own mode may shut the folders above it.
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) {
        if (const auto refusal = settle(*folder)) refused.push_back({folder->pathname, *refusal});
        if (refused.size() >= ExtractionBounds::refusalLimit) return Outcome::stopped(ExtractionBounds::tooManyRefusals());
    }
    folders_.clear();
    return {};
}

std::optional<std::string> EntryWriter::settle(const FolderFixup& folder) {
    Outcome outcome;
    std::string leaf;
    const int parent = parentOf(folder.pathname, false, leaf, outcome);
    if (parent < 0) return outcome.reason;
    const FileDescriptor fd(::openat(parent, leaf.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!fd.isOpen() && errno == ENOENT) return folderGone;
    if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0 || status.st_dev != folder.device || status.st_ino != folder.inode)
        return folderReplaced;
    ::fchmod(fd.get(), folder.mode);
    if (folder.modified) {
        const timespec times[2] = {*folder.modified, *folder.modified};
        ::futimens(fd.get(), times);
    }
    return std::nullopt;
}

}  // namespace platform
