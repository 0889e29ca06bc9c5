#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Tools/CreateRAR/Writer/SourceItems.h"

namespace sweepora::rar {

struct ArchiveOptions {
    // With a password every file's data is encrypted (AES-256, keyed checksums); names, sizes and
    // times stay readable.
    std::optional<std::string> password;
    std::uint8_t kdfCount = 15;
};

// Writes the archive `goalPath` holding `sources` as stored entries, in their order. The archive
// appears under its name complete or not at all. Throws ArchiveError (and leaves nothing behind) when
// an item cannot be read or changed while it was read, or when the archive cannot be written.
void writeArchive(const std::string& goalPath, const SourceList& sources, const ArchiveOptions& options);

}  // namespace sweepora::rar
