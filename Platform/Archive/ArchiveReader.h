#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/Archive/ArchiveEntry.h"

namespace platform {

class ExtractionFolder;

// A RAR (4 or 5) or 7z archive on disk. Extraction writes only below the empty folder it is given
// and never replaces what is there: entries that would do otherwise are refused and reported, the
// others are written. Unencrypted archives are read in process; encrypted ones are handed to the
// outside unarchiver ("unar"), which unpacks into a private folder first. Blocking; any thread.
class ArchiveReader {
public:
    // The archive at `path`; null, with the reason in `error`, when it cannot be read as one or its
    // listing would take more memory than `ExtractionBounds::listingLimit`.
    static std::unique_ptr<ArchiveReader> open(const std::string& path, std::string& error);

    const std::string& path() const { return path_; }
    // Whether the archive needs a password: encrypted entries, or headers that only a password opens.
    bool isPasswordProtected() const { return passwordProtected_; }
    // The entries in archive order; empty when the headers themselves are encrypted.
    const std::vector<ArchiveEntryInfo>& entries() const { return entries_; }

    // Extracts every entry below `folder`, made when missing, keeping their stored paths; a folder
    // that holds anything (or is a link, or another user's) is refused, as is an archive whose
    // declared sizes or number of entries would not leave the volume its margin, and a file that
    // runs past its declared size, or a hundredth refused entry, stops the run. `password` is used
    // only for a protected archive. Progress ends with exactly 1.0 only when everything was
    // written.
    ArchiveExtraction extract(const std::string& folder, const std::string& password,
                              const ArchiveProgress& progress = {}) const;
    // The same below a folder already made and held.
    ArchiveExtraction extract(const ExtractionFolder& folder, const std::string& password,
                              const ArchiveProgress& progress = {}) const;

private:
    ArchiveReader(std::string path, std::vector<ArchiveEntryInfo> entries, bool passwordProtected)
        : path_(std::move(path)), entries_(std::move(entries)), passwordProtected_(passwordProtected) {}

    std::string path_;
    std::vector<ArchiveEntryInfo> entries_;
    bool passwordProtected_ = false;
};

}  // namespace platform
