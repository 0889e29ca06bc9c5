#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Archive/ArchiveEntry.h"

namespace platform::ExtractionBounds {

// Why `entries` may not be written below `folder` (an existing folder): what they declare, each
// file rounded up to whole blocks and every other entry one block, would not leave the volume its
// margin free (a hundredth of its size, at most 16 MiB). Nothing when they fit.
std::optional<std::string> spaceRefusal(const std::string& folder, const std::vector<ArchiveEntryInfo>& entries);

// Whether the volume holding `folder` has no more than its margin free: an extraction whose sizes
// were not known beforehand stops there.
bool volumeIsFull(const std::string& folder);

// The reason given when an entry turns out to hold more than it declared.
std::string overrunReason(const std::string& pathname, std::int64_t declared);

}  // namespace platform::ExtractionBounds
