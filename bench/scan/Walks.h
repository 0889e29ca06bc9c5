#pragma once
#include <cstdint>
#include <string>

namespace bench {

struct WalkTotals {
    std::int64_t items = 0;
    std::int64_t bytes = 0;
};

// The scanners' walker over everything below `root` (hidden items included, links not followed),
// taking every item that is not a folder as a result node, as a deep junk scan does.
WalkTotals walkWithFolderServices(const std::string& root);

// The bare platform enumerator over the same items, summing the lengths it reports.
WalkTotals walkWithEnumerator(const std::string& root);

// The folder-size measurement the application shows.
std::int64_t folderSize(const std::string& root);

}  // namespace bench
