/*
 * Walks the given paths into a flat list of items, and later opens the listed files for reading.
 * The walk goes depth first and checks each name as it is listed, so a name that cannot be stored
 * ends the run before the archive is begun. The device and inode noted for an item are compared
 * again when its file is opened, which ties the bytes read to the file that was listed.
 */
#include "Tools/CreateRAR/Writer/SourceItems.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>
#include <system_error>

#include "Platform/Foundation/FileManager.h"
#include "Tools/CreateRAR/Writer/EntryNames.h"

namespace sweepora::rar {
namespace {

std::string why(int error) { return std::generic_category().message(error); }

// The target of the link at `path`, whose length lstat gave as `size` (0 on some file systems).
std::string readLink(const std::string& path, std::size_t size) {
    std::string target(std::max<std::size_t>(size, PATH_MAX) + 1, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) throw ArchiveError("cannot read the link " + path + ": " + why(errno));
    // readlink cuts a long target without an error, so a completely filled buffer means that the
    // target may be incomplete.
    if (static_cast<std::size_t>(length) == target.size()) throw ArchiveError(path + " changed while it was read");
    target.resize(static_cast<std::size_t>(length));
    return target;
}

class Lister {
public:
    SourceList list;

    void add(const std::string& path, const std::string& unixName) {
        struct stat st {};
        // lstat describes a link found in a folder rather than what it points to, so the walk does
        // not enter it and a loop of links cannot trap it.
        if (lstat(path.c_str(), &st) != 0) throw ArchiveError("cannot read " + path + ": " + why(errno));
        SourceItem item;
        item.path = path;
        item.unixName = unixName;
        item.mode = st.st_mode;
        item.modifiedSeconds = st.st_mtim.tv_sec;
        item.modifiedNanoseconds = static_cast<std::uint32_t>(st.st_mtim.tv_nsec);
        item.device = st.st_dev;
        item.inode = st.st_ino;
        if (S_ISREG(st.st_mode)) {
            item.size = static_cast<std::uint64_t>(st.st_size);
        } else if (S_ISDIR(st.st_mode)) {
            item.kind = EntryKind::Directory;
        } else if (S_ISLNK(st.st_mode)) {
            item.kind = EntryKind::SymbolicLink;
            item.linkTarget = readLink(path, static_cast<std::size_t>(st.st_size));
        } else {
            // Leaves before the name checks, so a socket with an unusable name is skipped instead
            // of ending the run, and its name is not reserved.
            list.skipped.push_back(path);
            return;
        }
        if (!isUtf8(unixName))
            throw ArchiveError("cannot store " + path + ": its name is not UTF-8, which a RAR 5.0 archive requires");
        // insert reports false when the name is taken: the paths "x/a" and "y/a" both give "a", so
        // the second one throws.
        if (!names_.insert(unixName).second)
            throw ArchiveError("two items would be stored as " + unixName + ", the second at " + path);
        // The item goes in before the descent, which is what puts a folder's entry ahead of its
        // contents.
        list.items.push_back(item);
        if (item.kind == EntryKind::Directory) addContents(path, unixName);
    }

private:
    std::set<std::string> names_;

    void addContents(const std::string& folder, const std::string& unixName) {
        std::error_code error;
        const auto names = platform::FileManager::contentsOfDirectory(folder, &error);
        if (error) throw ArchiveError("cannot read the folder " + folder + ": " + error.message());
        // A path given as "src/" keeps its one slash. back() needs a non-empty string, which holds
        // because lstat has already failed on an empty path.
        const std::string prefix = folder.back() == '/' ? folder : folder + "/";
        for (const auto& name : names) add(prefix + name, unixName + "/" + name);
    }
};

// The name `path` is stored under; "." and ".." stand for the folder they reach.
std::string nameOf(const std::string& path) {
    auto name = lastComponent(path);
    // With /work/src as the current folder, "." is stored as "src" and ".." as "work". If the path
    // resolves to the root, lastComponent gives nothing and the error below is thrown.
    if (name && (*name == "." || *name == "..")) {
        char resolved[PATH_MAX];
        if (!realpath(path.c_str(), resolved)) throw ArchiveError("cannot read " + path + ": " + why(errno));
        name = lastComponent(resolved);
    }
    if (!name)
        throw ArchiveError("cannot add " + (path.empty() ? std::string("an empty path") : path) +
                           ": it has no name of its own");
    return *name;
}

}  // namespace

SourceList listSources(const std::vector<std::string>& paths) {
    // One Lister serves all the paths, so its set of names also catches clashes between separate
    // arguments.
    Lister lister;
    for (const auto& path : paths) lister.add(path, nameOf(path));
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // list would be copied.
    return std::move(lister.list);
}

SourceFile::SourceFile(const SourceItem& item) : path_(item.path) {
    // Non-blocking, so that a file swapped for a FIFO since it was listed cannot stall the run.
    fd_ = open(item.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) throw ArchiveError("cannot open " + item.path + ": " + why(errno));
    struct stat st {};
    // fstat asks about the open descriptor, not the path, so the answer holds for the file that
    // will be read even if the path is replaced afterwards. A changed length is not noticed here;
    // writeFile finds it by counting the bytes.
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != item.device || st.st_ino != item.inode) {
        // The destructor does not run when a constructor throws, so the descriptor has to be
        // closed by hand.
        close(fd_);
        throw ArchiveError(item.path + " changed while the items were listed");
    }
}

SourceFile::~SourceFile() { close(fd_); }

std::size_t SourceFile::read(char* buffer, std::size_t length) {
    std::size_t filled = 0;
    // A single read may return fewer bytes than asked for before the end. Looping makes a short
    // result mean the end of the file, which writeFile relies on to stop and to pad only the last
    // block.
    while (filled < length) {
        const ssize_t got = ::read(fd_, buffer + filled, length - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw ArchiveError("cannot read " + path_ + ": " + why(errno));
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

}  // namespace sweepora::rar
