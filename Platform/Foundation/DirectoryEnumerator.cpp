#include "Platform/Foundation/DirectoryEnumerator.h"

#include "Platform/Foundation/FileStat.h"
#include "Platform/Foundation/SystemError.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace platform {

namespace {

// Names in a folder, sorted, without "." and "..". Reads the descriptor itself (it is fresh and used
// for nothing but item lookups afterwards), sparing the duplicate and checks of a directory stream.
bool listNames(int fd, bool skipHidden, std::vector<std::uint64_t>& buffer, std::vector<std::string>& names) {
    char* const bytes = reinterpret_cast<char*>(buffer.data());
    for (;;) {
        const ssize_t got = getdents64(fd, bytes, buffer.size() * sizeof(std::uint64_t));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t offset = 0; offset < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(bytes + offset);
            offset += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
            if (skipHidden && name[0] == '.') continue;
            names.emplace_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return true;
}

std::string childPath(const std::string& folder, const std::string& name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path += folder;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

}  // namespace

struct DirectoryEnumerator::State {
    struct Frame {
        int fd = -1;
        std::string path;
        std::vector<std::string> names;
        std::size_t next = 0;
        std::uint64_t device = 0, inode = 0;
    };

    // The folder last returned, entered at the next call unless its descendants were skipped.
    struct Descent {
        std::string name, path;
        std::uint64_t device = 0, inode = 0;
    };

    std::string root;
    DirectoryEnumerationOptions options;
    ErrorHandler errorHandler;
    // Write access is answered for the user the walk began as.
    detail::Credentials credentials = detail::Credentials::current();
    std::vector<std::uint64_t> listingBuffer = std::vector<std::uint64_t>(4096);
    std::vector<Frame> stack;
    std::optional<Descent> descent;
    int currentLevel = 0;
    bool started = false;
    bool ended = false;
    bool skipCurrent = false;

    ~State() {
        for (Frame& frame : stack) close(frame.fd);
    }

    // Reports a folder that cannot be read; false ends the walk.
    bool report(const std::string& path, std::error_code error) {
        if (errorHandler && !errorHandler(path, error)) {
            ended = true;
            return false;
        }
        return true;
    }

    void enter(int parentFd, const std::string& name, const std::string& path, std::uint64_t device,
               std::uint64_t inode) {
        int fd = openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            report(path, lastError());
            return;
        }
        if (device == 0 && inode == 0) {
            struct stat st {};
            if (fstat(fd, &st) == 0) {
                device = (static_cast<std::uint64_t>(major(st.st_dev)) << 32) | minor(st.st_dev);
                inode = st.st_ino;
            }
        }
        Frame frame{fd, path, {}, 0, device, inode};
        if (!listNames(fd, options.skipsHiddenFiles, listingBuffer, frame.names)) {
            std::error_code error = lastError();
            close(fd);
            report(path, error);
            return;
        }
        stack.push_back(std::move(frame));
    }

    bool shouldEnter(const ResourceValues& v) const {
        if (!v.isDirectory || options.skipsSubdirectoryDescendants) return false;
        if (v.isPackage && options.skipsPackageDescendants) return false;
        // A folder that is its own ancestor (a bind mount of a parent) would never end.
        for (const Frame& frame : stack)
            if (frame.device == v.device && frame.inode == v.inode) return false;
        return true;
    }

    std::optional<Entry> next() {
        if (ended) return std::nullopt;
        if (!started) {
            started = true;
            enter(AT_FDCWD, root, root, 0, 0);
        } else if (descent && !skipCurrent) {
            enter(stack.back().fd, descent->name, descent->path, descent->device, descent->inode);
        }
        descent.reset();
        skipCurrent = false;
        while (!ended && !stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next == frame.names.size()) {
                close(frame.fd);
                stack.pop_back();
                continue;
            }
            std::string& name = frame.names[frame.next++];
            // An item that vanished since the folder was listed is passed over; one whose
            // attributes cannot be read is reported too.
            auto values = detail::statAt(frame.fd, name.c_str(), std::move(name), credentials);
            if (!values) {
                const std::error_code error = lastError();
                if (error != std::errc::no_such_file_or_directory && !report(childPath(frame.path, name), error))
                    return std::nullopt;
                continue;
            }
            Entry entry{childPath(frame.path, values->name), std::move(*values)};
            if (shouldEnter(entry.values))
                descent = Descent{entry.values.name, entry.path, entry.values.device, entry.values.inode};
            currentLevel = static_cast<int>(stack.size());
            return entry;
        }
        ended = true;
        return std::nullopt;
    }
};

DirectoryEnumerator::DirectoryEnumerator(std::string root, DirectoryEnumerationOptions options,
                                         ErrorHandler errorHandler)
    : state_(std::make_unique<State>()) {
    state_->root = std::move(root);
    state_->options = options;
    state_->errorHandler = std::move(errorHandler);
}

DirectoryEnumerator::~DirectoryEnumerator() = default;

std::optional<DirectoryEnumerator::Entry> DirectoryEnumerator::nextObject() { return state_->next(); }

int DirectoryEnumerator::level() const { return state_->currentLevel; }

void DirectoryEnumerator::skipDescendants() { state_->skipCurrent = true; }

}  // namespace platform
