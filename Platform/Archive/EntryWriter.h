#pragma once
#include <sys/stat.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Archive/ArchiveEntry.h"
#include "Platform/Foundation/FileDescriptor.h"

namespace platform {

class ExtractionFolder;

// Writes entries below an extraction folder through its descriptor, never by a path: each folder
// on an entry's way is opened from the one above without following a link (O_NOFOLLOW) and must
// be a folder of this process's user, which every folder the extraction made is. The folders so
// made or checked stay held for the entries that follow (a bounded number of them), so an entry
// walks down only from the deepest folder of its way already held. Nothing existing is replaced. Symbolic links are made last, by `finish`, once every folder and file is there, so
// each is judged by where it leads on disk. Not thread-safe.
class EntryWriter {
public:
    explicit EntryWriter(const ExtractionFolder& folder);

    // What writing an entry gave: done, refused (that entry only, for `reason`), or stopped (the
    // folder was tampered with: the run must end, for `reason`).
    struct Outcome {
        enum class Kind { done, refused, stopped } kind = Kind::done;
        std::string reason;
        static Outcome refused(std::string why) { return {Kind::refused, std::move(why)}; }
        static Outcome stopped(std::string why) { return {Kind::stopped, std::move(why)}; }
    };

    Outcome makeFolder(const std::string& pathname, mode_t mode, std::optional<timespec> modified);
    // A new file for the entry's data, opened for writing into `file`; `finishFile` closes it.
    Outcome makeFile(const std::string& pathname, mode_t mode, FileDescriptor& file);
    static void finishFile(FileDescriptor& file, std::int64_t size, std::optional<timespec> modified);
    // A second name for the regular file `original` (a path below the folder, reached through no link).
    Outcome makeHardLink(const std::string& pathname, const std::string& original);
    // Moves the regular file `name` of the open folder `from` to `pathname`.
    Outcome moveFileIn(int from, const std::string& name, const std::string& pathname);
    // Keeps the link for `finish`.
    void addLink(const std::string& pathname, const std::string& target, std::optional<timespec> modified);

    // Makes the links kept, in their order, each refused when its target leaves the folder or passes
    // through a link, and gives the folders it made their modes and times, each only while it is
    // still the very folder made at its name; one that is not (a link or another folder put in its
    // place, or gone) is said among the refusals, which go to `refused`. Stopped as above, or once
    // `refused` holds `ExtractionBounds::refusalLimit`.
    Outcome finish(std::vector<ArchiveRefusal>& refused);

private:
    struct Link {
        std::string pathname, target;
        std::optional<timespec> modified;
    };
    // A folder the extraction made, as it was made.
    struct FolderFixup {
        std::string pathname;
        mode_t mode;
        std::optional<timespec> modified;
        dev_t device;
        ino_t inode;
    };

    // The folder holding `pathname`'s last component (its missing folders made when `create`), and
    // that component in `leaf`; none with the outcome in `failure`. Held by the writer until the
    // next call of either.
    int parentOf(const std::string& pathname, bool create, std::string& leaf, Outcome& failure);
    // The folder of the first `count` of `parts`, the same way.
    int openFolder(const std::vector<std::string>& parts, std::size_t count, bool create, Outcome& failure);
    Outcome makeLink(const Link& link);
    // Gives `folder` its mode and time; the refusal when it is not the folder made.
    std::optional<std::string> settle(const FolderFixup& folder);

    int root_;
    uid_t owner_;
    // The folders below the root made or checked on the way of earlier entries, by their path from
    // the root: entries come folder by folder, and a deep one shares its way with the last.
    std::unordered_map<std::string, FileDescriptor> held_;
    std::vector<Link> links_;
    std::vector<FolderFixup> folders_;
};

}  // namespace platform
