#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Platform/Archive/ArchiveEntry.h"

namespace platform {
class ExtractionFolder;
}

namespace platform::EncryptedExtraction {

// The outside tools read the archive open as `file` through that descriptor (/proc/<pid>/fd/<n>),
// never by its path, so they read the very file that was checked.

// Whether the outside lister calls the archive open as `file` encrypted (used when the headers
// themselves are, which the in-process reader cannot read); nothing when it cannot open it.
std::optional<bool> listerSaysEncrypted(int file);

// Unpacks the protected archive open as `file` with the outside unarchiver into a fresh private
// folder inside `folder`, named to it through the held descriptor so that no name on the way can
// be swapped, then moves what it wrote into `folder` by the entry rules and the entry writer, never
// replacing anything, and removes the private folder. Every entry of `listed` (the archive's
// listing, empty when its headers are encrypted) that was not written is among the refusals.
ArchiveExtraction extract(int file, const std::vector<ArchiveEntryInfo>& listed, const ExtractionFolder& folder,
                          const std::string& password, const ArchiveProgress& progress);

}  // namespace platform::EncryptedExtraction
