#pragma once
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/ResourceValues.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

// File-system operations on byte-string paths. Nothing here follows a symbolic link unless it says
// so: a link is an item of its own. Operations that can fail return an error code (empty on success).
class FileManager {
public:
    // One statx of the item at `path` (lstat semantics); nothing when it cannot be read.
    static std::optional<ResourceValues> resourceValues(const std::string& path);

    // Whether an item (of any kind, a dangling link included) is at `path`.
    static bool fileExists(const std::string& path);
    // Whether nothing is at `path`: its look-up says so (ENOENT). A refused look-up is not that.
    static bool isMissing(const std::string& path);
    // Whether a real folder (not a link to one) is at `path`.
    static bool isDirectory(const std::string& path);
    // Whether the current process may remove the item: it may write to and search the folder that
    // holds it, and the folder's sticky bit does not protect the item from it.
    static bool isDeletableFile(const std::string& path);

    // Names of the items directly in `folder`, in byte order ("." and ".." left out).
    static std::vector<std::string> contentsOfDirectory(const std::string& folder, std::error_code* error = nullptr);

    static std::error_code createDirectory(const std::string& path, bool withIntermediateDirectories = false,
                                           unsigned mode = 0755);
    // Removes the item and, for a folder, everything in it; links are removed, never followed.
    static std::error_code removeItem(const std::string& path);
    // Removes a file or link, never a folder (EISDIR).
    static std::error_code removeFile(const std::string& path);
    // Renames `from` to `to`; across file systems copies then removes. Fails when `to` exists.
    static std::error_code moveItem(const std::string& from, const std::string& to);
    // Whom a copy that root makes for someone is given to: `uid`, in the original's group when
    // `uid` is in it (`gid` or one of `groups`), else in `gid`.
    struct CopyOwner {
        std::uint32_t uid = 0;
        std::uint32_t gid = 0;
        std::vector<std::uint32_t> groups;
    };
    // Moves `name` from the open folder `fromFolder` into the open folder `toFolder`, under the
    // same name, resolving no path; fails when the name is taken there. Across file systems only a
    // regular file of `owner`'s moves (copied without following links, then removed): the copy
    // is `owner`'s, in no group `owner` is not in, with no set-id bit.
    static std::error_code moveItemAt(int fromFolder, const std::string& name, int toFolder, const CopyOwner& owner);
    // Copies an item (a folder with everything in it; links as links, modes kept). Fails when `to` exists.
    static std::error_code copyItem(const std::string& from, const std::string& to);

    // The content of the regular file at `path` (a final link followed), its first `atMost` bytes
    // at most; nothing for a FIFO, device or folder, or when it cannot be read. The open never
    // waits: a settings file or a table swapped for a FIFO cannot hang its reader. `error` receives
    // why there was nothing (no_such_file_or_directory when nothing is there, invalid_argument for
    // what is no regular file).
    static std::optional<std::string> contentsOfFile(const std::string& path,
                                                     std::size_t atMost = std::numeric_limits<std::size_t>::max(),
                                                     std::error_code* error = nullptr);
    // Replaces `path` atomically: writes a temporary file in the same folder, syncs it, renames it
    // over `path` and syncs the folder. Readers see the old or the new content, never a mix.
    static std::error_code writeAtomically(const std::string& path, std::string_view data, unsigned mode = 0644);

    // Whether `extension` (without the dot, any case) marks a folder as a package.
    static bool isPackageExtension(std::string_view extension);
};

}  // namespace platform
