#pragma once
#include <string>

#include "Platform/Archive/ArchiveEntry.h"

namespace platform {
class ExtractionFolder;
}

namespace platform::EncryptedExtraction {

// Whether the outside lister calls the archive at `path` encrypted (used when the headers
// themselves are, which the in-process reader cannot read).
bool listerSaysEncrypted(const std::string& path);

// Unpacks the protected archive at `path` with the outside unarchiver into a fresh private folder
// inside `folder`, named to it through the held descriptor (/proc/<pid>/fd/<n>) so that no name on
// the way can be swapped, then moves what it wrote into `folder` by the entry rules and the entry
// writer, never replacing anything, and removes the private folder.
ArchiveExtraction extract(const std::string& path, const ExtractionFolder& folder, const std::string& password,
                          const ArchiveProgress& progress);

}  // namespace platform::EncryptedExtraction
