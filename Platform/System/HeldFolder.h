#pragma once

#include "Platform/Foundation/FileDescriptor.h"

#include <memory>
#include <string>

struct stat;

namespace platform::HeldFolder {

/// The folder `name` in the open `parent`, opened without following a link, only when it is the
/// folder `seen` looked at there (device and inode) and lies on the mount of `parent` (a mounted
/// file system or a bind mount is not part of the folder it covers). Not open otherwise, errno set
/// (EXDEV for another folder or another mount).
FileDescriptor openSeen(int parent, const std::string& name, const struct stat& seen);

/// The names in an open folder, read a few at a time through a reading of its own, so that a
/// folder of millions of entries costs a small buffer rather than a list of them all.
class Listing {
public:
    explicit Listing(int folder);

    /// The next name ("." and ".." left out), valid until the next call; none at the end, or when
    /// the folder cannot be read (`failed`).
    const char* next();
    /// The kind the listing tells of the last name (DT_DIR, DT_REG, ..., DT_UNKNOWN where the file
    /// system tells none): a hint only, since the name may be another item's by the time it is used.
    unsigned char listedKind() const { return listedKind_; }
    bool failed() const { return failed_; }

private:
    FileDescriptor reading_;
    std::unique_ptr<char[]> buffer_;
    long filled_ = 0;
    long at_ = 0;
    unsigned char listedKind_ = 0;
    bool failed_ = false;
};

}  // namespace platform::HeldFolder
