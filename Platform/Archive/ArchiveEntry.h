#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// One entry of an archive as it is stored: its path inside the archive, never a path on disk.
struct ArchiveEntryInfo {
    enum class Type { file, directory, symlink, hardlink, other };
    std::string pathname;
    Type type = Type::file;
    std::string linkTarget;  // the symbolic link's target, or the path of a hard link's original
    int64_t size = 0;
    bool encrypted = false;
};

// An entry that extraction left out, and why, in words a person reads.
struct ArchiveRefusal {
    std::string pathname;
    std::string reason;
};

struct ArchiveExtraction {
    std::string error;                    // why the archive as a whole failed; empty when it did not
    std::vector<ArchiveRefusal> refused;  // entries left out; the others were extracted
    std::string elsewhere;                // where they went when the folder was moved while they were written
    bool succeeded() const { return error.empty() && refused.empty(); }
};

// Called during an extraction with the current entry and the share of the archive done, 0 to 1.
using ArchiveProgress = std::function<void(const ArchiveEntryInfo& entry, double fraction)>;

}  // namespace platform
