#pragma once
#include <string>

namespace sweepora {

enum class ArchiveKind { none, rar, sevenZip };

// The one test of "is an archive", for the archive page and the extraction window alike: the
// extension of the last path component (after its last dot), without regard to case, beginning
// with "7z" or "rar". So "a.rar5" is RAR, "notes.rar.txt" and "Music.library" are not archives. A
// name that merely holds ".rar" or ".7z" somewhere, with its case, or an extension holding "rar"
// anywhere ("library"), would send such items to a failing extraction and pack "SET.RAR" into an
// archive again.
ArchiveKind archiveKind(const std::string& path);

}  // namespace sweepora
