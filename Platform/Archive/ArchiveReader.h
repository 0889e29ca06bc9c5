#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Archive/ArchiveEntry.h"
#include "Platform/Foundation/FileDescriptor.h"

namespace platform {

class ExtractionFolder;

// A file's device and inode.
using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;

// An archive as the person was shown it: its path, and what the path led to then (nothing where it
// led nowhere), so that a folder or archive put in their place later is told apart.
struct ShownArchive {
    std::string path;
    std::optional<FileIdentity> folder, archive;

    // `path` as it is now: its folder followed as the path leads, the archive itself not.
    static ShownArchive at(const std::string& path);
};

// A RAR (4 or 5) or 7z archive on disk, held open from the moment it is opened: its folder opened
// once from "/" following no link another user could have placed (`SafePath`), the archive opened
// in that folder without following a link, and every later reading (the listing, the encryption
// checks, the extraction, the outside tools') made from that one descriptor. Extraction writes only
// below the empty folder it is given and never replaces what is there: entries that would do
// otherwise are refused and reported, the others are written. Unencrypted archives are read in
// process; encrypted ones are handed to the outside unarchiver ("unar"), which unpacks into a
// private folder first. Blocking; any thread, one extraction of a reader at a time.
class ArchiveReader {
public:
    // The archive `shown`; null, with the reason in `error`, when its folder or itself is no longer
    // what was shown (`replacedFolder`, `replacedArchive`), its folder is reached through a link
    // another user could have placed (`untrustedLink`), it is a link itself (`linkedArchive`),
    // whether it is encrypted cannot be told (`encryptionUnknown`: never read as a plain one), or it
    // cannot be read as an archive or its listing would take more memory than
    // `ExtractionBounds::listingLimit`.
    static std::unique_ptr<ArchiveReader> open(const ShownArchive& shown, std::string& error);
    // The archive at `path` as it is when opened.
    static std::unique_ptr<ArchiveReader> open(const std::string& path, std::string& error);

    // The reasons of `open` above, in words a person reads (and text keys of the string tables).
    static constexpr const char* replacedFolder =
        "The folder holding the archive is no longer the one chosen: nothing was extracted.";
    static constexpr const char* replacedArchive = "The archive is no longer the one chosen: nothing was extracted.";
    static constexpr const char* untrustedLink =
        "The folder holding the archive is reached through a link another user could change: nothing was extracted.";
    static constexpr const char* linkedArchive = "The archive is a link: choose the file it leads to.";
    static constexpr const char* encryptionUnknown =
        "The file cannot be opened to tell whether it is encrypted: nothing was extracted.";

    const std::string& path() const { return path_; }
    // The folder holding the archive, as it was opened.
    int folderDescriptor() const { return folder_.get(); }
    // Whether the archive needs a password: encrypted entries, or headers that only a password opens.
    bool isPasswordProtected() const { return passwordProtected_; }
    // The entries in archive order; empty when the headers themselves are encrypted.
    const std::vector<ArchiveEntryInfo>& entries() const { return entries_; }

    // Extracts every entry below `folder`, made when missing, keeping their stored paths; a folder
    // that holds anything (or is a link, or another user's) is refused, as is an archive whose
    // declared sizes or number of entries would not leave the volume its margin, and a file that
    // runs past its declared size, or a hundredth refused entry, stops the run. `password` is used
    // only for a protected archive. Progress ends with exactly 1.0 only when everything was
    // written and the folder is still the one its path names; one moved away meanwhile fails the
    // extraction (`ExtractionFolder::movedAway`, the place it is now in `elsewhere`).
    ArchiveExtraction extract(const std::string& folder, const std::string& password,
                              const ArchiveProgress& progress = {}) const;
    // The same below a folder already made and held.
    ArchiveExtraction extract(const ExtractionFolder& folder, const std::string& password,
                              const ArchiveProgress& progress = {}) const;

private:
    ArchiveReader(std::string path, FileDescriptor folder, FileDescriptor file)
        : path_(std::move(path)), folder_(std::move(folder)), file_(std::move(file)) {}

    // Reads the entries and whether a password is needed; false, with the reason, when the archive
    // cannot be read as one.
    bool list(std::string& error);
    ArchiveExtraction writeEntries(const ExtractionFolder& folder, const std::string& password,
                                   const ArchiveProgress& progress) const;

    std::string path_;
    FileDescriptor folder_, file_;
    std::vector<ArchiveEntryInfo> entries_;
    bool passwordProtected_ = false;
};

}  // namespace platform
