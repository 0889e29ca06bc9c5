#pragma once

#include "Platform/System/Digest.h"
#include "Platform/System/ScannedRemoval.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::FolderContents {

/// Keys decide what a clean may remove, so they come from a digest no one can make collide on
/// purpose; with the processor's SHA instructions it is also the fastest one at hand.
inline constexpr DigestAlgorithm keyDigest = DigestAlgorithm::sha256;

/// The content key of the folder at `root`: the relative paths of its folders, and each file's
/// digest and each link's target with the relative path of the folder holding it, in no order,
/// digested. The names of files and links do not count: folders holding the same bytes in the same
/// subfolders are copies whatever their files are called. None when anything below cannot be read,
/// when it holds a FIFO, socket or device, or no file: such a folder is nobody's copy to remove.
std::optional<std::string> key(const std::string& root);

/// The lines of a key, for whoever builds one from what it read elsewhere (a scan's walk) and must
/// agree with `key`: an item's path relative to the root, and for a file its digest (or any other
/// value such as a length, for a coarser description), for a link its target.
std::string folderLine(const std::string& relative);
std::string fileLine(const std::string& relative, const std::string& value);
std::string linkLine(const std::string& relative, const std::string& value);
/// The lines as one text, whatever order they came in (`key` digests this text).
std::string joined(std::vector<std::string> lines);

/// A judge of a held folder: whether its content key, read through that descriptor rather than
/// whatever its path names by now, is still `recorded`; no judge for an empty `recorded`.
ScannedRemoval::FolderJudge sameKey(std::string recorded);

}  // namespace platform::FolderContents
