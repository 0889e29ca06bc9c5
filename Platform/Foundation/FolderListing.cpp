/*
 * Reads a folder in two steps: all names are taken from its descriptor and sorted, then each is
 * looked up relative to that descriptor. The look-ups may be spread over threads, but the results
 * are put together on the calling thread in name order, so the listing comes out in the same order
 * either way. readFolderAt wraps this with opening by path, the check that the folder is the
 * expected one, and the items' full paths.
 */
#include "Platform/Foundation/FolderListing.h"

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/Foundation/Path.h"
#include "Platform/Foundation/SystemError.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <tuple>

namespace platform {

namespace {

// Names in a folder, sorted, without "." and "..". Reads the descriptor itself (it is fresh and used
// for nothing but item lookups afterwards), sparing the duplicate and checks of a directory stream.
bool listNames(int fd, bool skipHidden, std::vector<std::uint64_t>& buffer, std::vector<std::string>& names) {
    char* const bytes = reinterpret_cast<char*>(buffer.data());
    for (;;) {
        // The buffer's size, not its capacity, is what the kernel may fill, so the caller must
        // have sized it. Its 64-bit elements give the entries the alignment they need.
        const ssize_t got = getdents64(fd, bytes, buffer.size() * sizeof(std::uint64_t));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t offset = 0; offset < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(bytes + offset);
            // Entries vary in length; stepping on before the checks below lets them skip an entry
            // with a plain continue.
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

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Packs the device as statAt does, so an identity can be compared with the device and inode of an
// item's record.
FolderListing::Identity identityIn(const struct stat& st) {
    return {(static_cast<std::uint64_t>(major(st.st_dev)) << 32) | minor(st.st_dev), st.st_ino};
}

// Opens the folder `path` (relative to `dirfd`), in pieces shorter than the system's limit when it is
// longer; only the last component is never followed.
int openFolder(int dirfd, const char* path, std::size_t length) {
    // PATH_MAX counts the closing null byte, so a path must be shorter than it to be passed whole.
    if (length < PATH_MAX) return openat(dirfd, path, folderFlags);
    const std::string_view whole(path, length);
    // The cut is the last slash that leaves a head the system takes in one call; the remainder is
    // then opened relative to that head, and cut again if still too long. With no slash to cut at,
    // or only the leading one, a single component is beyond the limit and the open fails.
    const std::size_t cut = whole.rfind('/', PATH_MAX - 1);
    if (cut == std::string_view::npos || cut == 0) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const std::string head(whole.substr(0, cut));
    const FileDescriptor folder(openFolder(dirfd, head.c_str(), head.size()));
    if (!folder.isOpen()) return -1;
    return openFolder(folder.get(), path + cut + 1, length - cut - 1);
}

}  // namespace

FolderListing FolderListing::read(int fd, bool skipHidden, const detail::Credentials& credentials,
                                  std::vector<std::uint64_t>& buffer, const Pieces& pieces) {
    FolderListing listing;
    std::vector<std::string> names;
    if (!listNames(fd, skipHidden, buffer, names)) {
        listing.error = lastError();
        return listing;
    }
    listing.items.reserve(names.size());
    // statAt moves the name only when it succeeds.
    const auto record = [&](std::size_t i, std::error_code& error) {
        // The path points into the very string that is handed over as the name. This works because
        // std::move is only a cast and statAt is done with the path before it takes the name.
        auto values = detail::statAt(fd, names[i].c_str(), std::move(names[i]), credentials);
        if (!values) error = lastError();
        return values;
    };
    // An item that vanished since the folder was listed is left out.
    const auto add = [&](std::optional<ResourceValues>& values, std::size_t i, std::error_code error) {
        // An unread item's place is the number of items added so far: of a, b and c with b
        // refused, items holds a and c, and b is recorded with `before` 1.
        if (values)
            listing.items.push_back(std::move(*values));
        else if (error != std::errc::no_such_file_or_directory)
            listing.unread.push_back({listing.items.size(), std::move(names[i]), error});
    };
    if (!pieces) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::error_code error;
            auto values = record(i, error);
            add(values, i, error);
        }
        return listing;
    }
    // Each index has its own slot for record and error, so pieces on different threads share
    // nothing they write. The error is taken on the thread that made the call, since errno is per
    // thread.
    std::vector<std::optional<ResourceValues>> records(names.size());
    std::vector<std::error_code> errors(names.size());
    pieces(names.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) records[i] = record(i, errors[i]);
    });
    // Runs only after `pieces` has returned, when every slot is filled; going by index restores
    // the name order.
    for (std::size_t i = 0; i < names.size(); ++i) add(records[i], i, errors[i]);
    return listing;
}

FolderListing::Identity FolderListing::identityOf(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return {0, 0};
    return identityIn(st);
}

FolderListing FolderListing::readFolderAt(const std::string& path, std::optional<Identity> expected, bool skipHidden,
                                          const detail::Credentials& credentials, std::vector<std::uint64_t>& buffer,
                                          const Pieces& pieces) {
    const FileDescriptor folder(openFolder(AT_FDCWD, path.c_str(), path.size()));
    FolderListing listing;
    if (!folder.isOpen()) {
        listing.error = lastError();
        return listing;
    }
    // One look at the folder gives its identity and what its access needs.
    struct stat st {};
    const bool looked = fstat(folder.get(), &st) == 0;
    const Identity identity = looked ? identityIn(st) : Identity{0, 0};
    // The check is made on the open descriptor, so the folder compared is the one then read,
    // whatever happens to the path meanwhile. A failed fstat gives {0, 0}, which does not match a
    // real folder's identity.
    if (expected && identity != *expected) {
        listing.error = std::make_error_code(std::errc::no_such_file_or_directory);
        return listing;
    }
    // This replaces the whole listing, so identity, access and paths have to be set after it.
    listing = read(folder.get(), skipHidden, credentials, buffer, pieces);
    std::tie(listing.device, listing.inode) = identity;
    listing.access = looked ? DeletionCheck::FolderAccess::ofOpen(folder.get(), st.st_mode, st.st_uid)
                            : DeletionCheck::FolderAccess{};
    // paths[i] belongs to items[i]; unread items get no path.
    listing.paths.reserve(listing.items.size());
    for (const ResourceValues& item : listing.items) listing.paths.push_back(path::join(path, item.name));
    return listing;
}

}  // namespace platform
