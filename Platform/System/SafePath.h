#pragma once

#include "Platform/Foundation/FileDescriptor.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Opens the folders of a path the way a process acting on what it found earlier must (root for a
/// user, or a user removing what a scan found): from "/" one component at a time, following a
/// symbolic link only when nobody but us or root could have placed it: the link and the folder
/// holding it belong to us or to root and nobody else may write that folder, as with /lib on a
/// merged /usr. Any other link ends the walk, so a folder swapped for a link cannot take the caller
/// elsewhere.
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

    /// The folders holding a run of paths, as openParent opens them, each kept while the next path
    /// is in the same folder: a request's entries, in order, mostly share theirs. What is acted on
    /// is the folder opened for the first of them, by its descriptor, wherever it is by then.
    class Parents {
    public:
        /// The folder holding the last component of `path` (open while this lasts, or until the
        /// next call) and that component; nothing, with errno set, as openParent.
        struct Held {
            int folder;
            std::string name;
        };
        std::optional<Held> open(const std::string& path);

    private:
        std::string path_;  // of folder_
        FileDescriptor folder_;
    };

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
