#pragma once
#include <string>
#include <vector>

namespace testsupport {

// One entry of a crafted archive, named as a hostile archive may name it.
struct CraftedEntry {
    enum class Kind { file, folder, symlink };
    std::string name;
    std::string contents;  // a file's bytes, or a link's target
    Kind kind = Kind::file;
};

// Writes a 7z archive holding `entries` exactly as given (no path is cleaned) to `path`, with
// libarchive's 7-Zip `options` ("compression-level=0": its quickest, headers too).
void write7z(const std::string& path, const std::vector<CraftedEntry>& entries, const char* options = nullptr);

}  // namespace testsupport
