#pragma once
#include <sys/types.h>

#include <optional>
#include <string>

#include "Platform/Foundation/FileDescriptor.h"

namespace platform {

// The folder an extraction writes below, held open: empty when the extraction starts, a real
// folder of this process's user, so that nothing in it is anyone else's and no link in it was made
// by anyone but the archive, whose entries the rules judge. Everything is written relative to its
// descriptor, never by its path: a name swapped for a link, or the folder moved, after it was made
// changes nothing of where the entries land. A folder made here is its owner's alone until
// `settle`, so nobody else can move it into a folder of theirs meanwhile (moving a folder to
// another one needs the right to write it). Move-only.
class ExtractionFolder {
public:
    // `folder` (and the folders above it that are missing), reached from "/" through no link
    // another user could have placed, and made when missing; none, with the reason in `error`, when
    // it cannot be made or read, is a link, is another user's or already holds anything.
    static std::optional<ExtractionFolder> prepare(const std::string& folder, std::string& error);

    // A new folder named `name` in the open folder `parent` (held on), and shown as `path`, made
    // exclusively: `folder` is empty when the name is taken (by anything, a dangling link too), and
    // `error` says why when it could not be made for another reason.
    struct Made;
    static Made makeNew(int parent, const std::string& name, const std::string& path);

    // The reasons of `prepare` and `settle`, in words a person reads (and text keys of the string tables).
    static constexpr const char* untrustedLink =
        "The folder to extract into is reached through a link another user could change: nothing was extracted.";
    static constexpr const char* movedAway =
        "The folder extracted into was moved away from where it was shown while the entries were written. They are in:";
    static constexpr const char* movedUnknown =
        "The folder extracted into was moved away from where it was shown while the entries were written, and where "
        "it is now cannot be told.";

    // The path it was made or found at: for what the person reads, never for writing.
    const std::string& path() const { return path_; }
    int descriptor() const { return fd_.get(); }
    // Whether this call made it (rather than finding it empty).
    bool madeHere() const { return madeHere_; }

    // Removes it when it is still empty and still at its name in the folder it was made in.
    void removeIfEmpty() const;

    // Once the entries are written: the folder is checked to be still the one its path names (from
    // "/", as `prepare` reaches it), and only then does a folder made here get the mode the umask
    // gives a new folder (checked again after, so a move meanwhile takes it back). Nothing when it
    // is; else, kept its owner's alone, where it is now ("" when that cannot be told: it was
    // removed, say), for the person to be told.
    std::optional<std::string> settle() const;

private:
    ExtractionFolder(std::string path, FileDescriptor parent, std::string name, FileDescriptor fd, bool madeHere);

    bool isAtItsPath() const;

    std::string path_;
    FileDescriptor parent_;
    std::string name_;
    FileDescriptor fd_;
    bool madeHere_ = false;
};

struct ExtractionFolder::Made {
    std::optional<ExtractionFolder> folder;
    bool taken = false;
    std::string error;
};

}  // namespace platform
