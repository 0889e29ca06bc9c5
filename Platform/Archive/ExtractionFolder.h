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
// changes nothing of where the entries land. Move-only.
class ExtractionFolder {
public:
    // `folder`, made when missing; none, with the reason in `error`, when it cannot be made or read,
    // is a link, is another user's or already holds anything.
    static std::optional<ExtractionFolder> prepare(const std::string& folder, std::string& error);

    // A new folder at `folder`, made exclusively: `folder` is empty when the name is taken (by
    // anything, a dangling link too), and `error` says why when it could not be made for another
    // reason.
    struct Made;
    static Made makeNew(const std::string& folder);
    // The same, named `name` in the open folder `parent` (held on), and shown as `path`.
    static Made makeNew(int parent, const std::string& name, const std::string& path);

    // The path it was made or found at: for what the person reads, never for writing.
    const std::string& path() const { return path_; }
    int descriptor() const { return fd_.get(); }
    // Whether this call made it (rather than finding it empty).
    bool madeHere() const { return madeHere_; }

    // Removes it when it is still empty and still at its name in the folder it was made in.
    void removeIfEmpty() const;

private:
    ExtractionFolder(std::string path, FileDescriptor parent, std::string name, FileDescriptor fd, bool madeHere);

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
