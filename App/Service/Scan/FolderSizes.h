#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sweepora::FolderSizes {

// What every folder measurement sums: the lengths of the files and links at every depth below a
// folder, hidden items and package contents included, links never followed, a folder that is its own
// ancestor never entered. The folder itself adds nothing. Each folder is listed on all cores; the
// functions return when the whole walk has ended and may run on several threads at once.

// Bytes below each of `folders`, in their order; 0 for a path that is not a folder.
std::vector<int64_t> below(const std::vector<std::string>& folders);
int64_t below(const std::string& folder);

}  // namespace sweepora::FolderSizes
