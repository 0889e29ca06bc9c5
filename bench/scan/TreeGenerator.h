#pragma once
#include <cstdint>
#include <string>

namespace bench {

// What to build: about `files` items (regular files, hard links and symbolic links) spread over
// `folders` folders. The same seed builds the same tree, name for name and byte for byte.
struct TreeShape {
    std::int64_t files = 200'000;
    std::int64_t folders = 20'000;
    std::uint64_t seed = 1;
};

// What was built. `logicalBytes` is the sum of the lengths of every regular file path (a hard link
// counts each time it is reached) and of every symbolic link itself: what a folder-size measurement
// that never follows links must find.
struct TreeSummary {
    std::int64_t folders = 0;
    std::int64_t regularFiles = 0;
    std::int64_t hardLinks = 0;
    std::int64_t symbolicLinks = 0;
    std::int64_t oddNames = 0;  // not valid UTF-8, or with "%" and two hex digits
    std::int64_t logicalBytes = 0;
    int maxDepth = 0;
};

// Builds the tree under `root` (which must not exist yet). Three shapes share the folders: a wide
// part (few folders holding thousands of files each), a deep part (long chains of nested folders)
// and a bushy part (random nesting); a few folders are packages. Files are sparse, so a large
// logical size costs no disk. Throws on failure, and when `root` already exists.
TreeSummary generateTree(const std::string& root, const TreeShape& shape);

// The tree of that shape under `root`, built once: the summary is kept beside it in
// "<root>.summary", and a later call with the same shape reuses the tree. A tree of another shape
// is replaced; anything else already at `root` is left alone and reported as an error.
TreeSummary ensureTree(const std::string& root, const TreeShape& shape);

// The summary as "key=value" lines.
std::string describe(const TreeSummary& summary);

}  // namespace bench
