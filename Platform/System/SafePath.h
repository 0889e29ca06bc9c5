#pragma once

#include "Platform/Foundation/FileDescriptor.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Opens the folders of a path the way a process acting for someone else (root for a user) must:
/// from "/" one component at a time, following a symbolic link only when nobody but us could have
/// placed it: the link and the folder holding it belong to us (root, as the helper) or to root
/// (for a user's own process, as /home on some systems) and nobody else may write that folder, as
/// with /lib on a merged /usr. Any other link ends the walk, so a
/// folder swapped for a link cannot take the caller elsewhere.
class SafePath {
public:
    /// The folder at the absolute `path`, open for reading. Not open, with errno set, when the
    /// path is relative (EINVAL), a component is missing or no folder, or an untrusted link lies
    /// on the way (ELOOP).
    static FileDescriptor openFolder(const std::string& path);

    /// The folder holding the last component of `path`, and that component, which is left
    /// unresolved. Nothing, with errno set, when the folder cannot be opened so, or when the last
    /// component is ".", ".." or missing ("/").
    struct Parent {
        FileDescriptor folder;
        std::string name;
    };
    static std::optional<Parent> openParent(const std::string& path);

    /// The folder `name` (one component) inside the open `folder`, by the same rule.
    static FileDescriptor openChild(int folder, const std::string& name);
    /// The same, after making the folder `name` when nothing has that name, with the owner, group
    /// and mode of the open folder `model`. Only the empty folder of ours just made is handed
    /// over, never one another user put in its place meanwhile.
    static FileDescriptor makeChild(int folder, const std::string& name, int model);

    /// The names in the open `folder`, less "." and ".."; nothing when it cannot be read whole.
    static std::optional<std::vector<std::string>> entryNames(int folder);
};

}  // namespace platform
