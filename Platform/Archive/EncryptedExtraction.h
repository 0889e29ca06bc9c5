#pragma once
#include <string>

#include "Platform/Archive/ArchiveEntry.h"

namespace platform::EncryptedExtraction {

// Whether the outside lister calls the archive at `path` encrypted (used when the headers
// themselves are, which the in-process reader cannot read).
bool listerSaysEncrypted(const std::string& path);

// Unpacks the protected archive at `path` with the outside unarchiver into a fresh private folder
// inside `folder` (canonical, existing), then moves what it wrote into `folder` by the entry rules,
// never replacing anything, and removes the private folder.
ArchiveExtraction extract(const std::string& path, const std::string& folder, const std::string& password,
                          const ArchiveProgress& progress);

}  // namespace platform::EncryptedExtraction
