#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "App/Model/DetailInfo.h"

namespace bench {

struct WalkTotals {
    std::int64_t items = 0;
    std::int64_t bytes = 0;
    // A digest of the paths of the files and links with a length, in walk order: two walks with the
    // same digest met the same items in the same order.
    std::uint64_t order = 0;
    // The walker's nodes, kept as a scan keeps them (freeing them is no part of the walk).
    std::vector<sweepora::DetailInfoPtr> nodes;
};

// The scanners' walker over everything below `root` (hidden items included, links not followed),
// taking every item that is not a folder as a result node, as a deep junk scan does. The order
// digest is worked out when `withOrder`; the nodes get their kinds of file when `described`, as the
// finders' nodes do.
WalkTotals walkWithFolderServices(const std::string& root, bool withOrder = false, bool described = false);

// The bare platform enumerator over the same items on one thread, summing the lengths it reports.
WalkTotals walkWithEnumerator(const std::string& root, bool withOrder = false);

// The folder-size measurement the application shows.
std::int64_t folderSize(const std::string& root);

}  // namespace bench
