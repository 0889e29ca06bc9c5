#pragma once

#include "Platform/Foundation/FileDescriptor.h"

#include <sys/stat.h>

#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace platform {

/// The files of more than one name a removal of what a walk saw has taken a name of. Removing a
/// name moves the file's change time, so a later name of it no longer looks as the walk saw it; each
/// is therefore held (O_PATH) while the walk's other names of it are left, and while it is held its
/// inode number cannot go to a new file. A later name of that device and inode is then the file held,
/// and as the walk saw it while its change time is the one the removal's last unlink gave it. At
/// most `maxHeld` are held at once; a file past them is not, and its later names look changed.
class HeldLinks {
public:
    static constexpr std::size_t maxHeld = 256;

    /// `entry`, just looked at, as the walk would have seen it: a held file changed since by the
    /// removal's unlinks alone with the change time it had then, anything else as it is.
    struct stat asSeen(const struct stat& entry) const;
    /// Before the name `name` in `folder` of `entry` (as looked at; `seen` as the walk saw it, one
    /// of `names` it met of it) is unlinked: holds the file where it has other names to come. False
    /// when what the name opens is no longer `entry`.
    bool holdBeforeUnlinking(int folder, const std::string& name, const struct stat& entry, const struct stat& seen,
                             std::size_t names);
    /// After that name went: notes the change time the unlink gave the file, and lets it go once no
    /// name of it the walk met is left.
    void unlinked(const struct stat& entry);

private:
    struct Held {
        FileDescriptor file;
        struct timespec seenChange;  // as the walk saw it
        struct timespec ourChange;   // as our last unlink left it
        std::size_t namesLeft;
    };
    using Number = std::pair<dev_t, ino_t>;

    std::map<Number, Held> held_;
};

}  // namespace platform
