#pragma once

#include "Platform/System/Digest.h"
#include "Platform/System/ScannedRemoval.h"

#include <optional>
#include <string>

namespace platform::FolderContents {

/// Keys decide what a clean may remove, so they come from a digest no one can make collide on
/// purpose; with the processor's SHA instructions it is also the fastest one at hand.
inline constexpr DigestAlgorithm keyDigest = DigestAlgorithm::sha256;

/// The content key of the folder at `root`: its relative paths, file digests and link targets, in
/// name order, digested. None when anything below cannot be read, when it holds a FIFO, socket or
/// device, or no file: such a folder is nobody's copy to remove.
std::optional<std::string> key(const std::string& root);

/// A judge of a held folder: whether its content key, read through that descriptor rather than
/// whatever its path names by now, is still `recorded`; no judge for an empty `recorded`.
ScannedRemoval::FolderJudge sameKey(std::string recorded);

}  // namespace platform::FolderContents
