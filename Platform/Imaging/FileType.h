#pragma once
#include <string>

namespace platform {

class FileType {
public:
    // The MIME type name of the item at `path` (not following a final symbolic link): from the
    // file's content and name for a regular file that can be read, from the name alone for one that
    // cannot, and the "inode/..." names for folders, symbolic links and special files. A missing
    // item gives the empty string.
    static std::string mimeType(const std::string& path);
    // The MIME type a file name alone suggests; "application/octet-stream" when it suggests none.
    static std::string mimeTypeOfName(const std::string& name);
};

}  // namespace platform
