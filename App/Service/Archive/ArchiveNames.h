#pragma once
#include <optional>
#include <string>

#include "Platform/Archive/ExtractionFolder.h"

namespace sweepora::ArchiveNames {

// Paths are plain absolute paths; "exists" counts anything at the path, a dangling link too.

// The folder an archive unpacks into: beside it, named after it (a RAR archive with every ".rar"
// removed, any case; another without its last extension); when that is taken, "<name> 0" to
// "<name> 999", the first free; when all are taken, the unnumbered one. What the page shows.
std::string extractionFolder(const std::string& archivePath);

// Makes the first free folder of those names, exclusively, in the open folder `archiveFolder` that
// holds the archive, and holds it: a folder that appears meanwhile is never taken, nor one swapped
// in for the name just made. None, with the reason in `error`, when none can be made.
std::optional<platform::ExtractionFolder> makeExtractionFolder(int archiveFolder, const std::string& archivePath,
                                                               std::string& error);

// The archive page's output for packing `itemPath`: "<folder>/<i><name>.rar" for the first free i
// from 0.
std::string numberedArchive(const std::string& itemPath);

// The compress window's output for packing `itemPath`: "<parent>/<name>.rar" when free, else
// "<parent>/<name> <i>.rar" for the first free i from 1, so an existing archive is never added to.
std::string besideArchive(const std::string& itemPath);

// The folder holding `path` and its last component (a trailing "/" is no component).
std::string parentOf(const std::string& path);
std::string nameOf(const std::string& path);

}  // namespace sweepora::ArchiveNames
