#pragma once
#include <optional>
#include <set>
#include <string>

#include "Platform/Archive/ArchiveEntry.h"

namespace platform {

// Decides which entries may be written below the extraction folder: no absolute path, no ".."
// component, no link whose target lies outside the folder by its text, nothing stored below a link
// of the same archive nor a hard link through one, and only files, folders and links. Entries are
// judged in archive order; where a symbolic link really leads is judged on disk when it is made
// (`EntryWriter`).
class EntryRules {
public:
    // Why the entry is refused; nothing when it may be written.
    std::optional<std::string> refusal(const ArchiveEntryInfo& entry);

    // Whether `target`, read from the folder of the entry `pathname`, stays inside the extraction
    // folder, judged by its text (the target need not exist).
    static bool linkStaysInside(const std::string& pathname, const std::string& target);

private:
    std::set<std::string> links_;
};

}  // namespace platform
