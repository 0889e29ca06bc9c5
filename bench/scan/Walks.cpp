/*
 * Measures one directory tree in three ways so that their times and totals can be compared.
 * walkWithFolderServices receives its result nodes through a callback, walkWithEnumerator adds up
 * entries as it pulls them, and folderSize returns just the application's own figure. Both walks
 * fill a WalkTotals and share addToOrder, which folds paths into a digest that depends on their
 * order.
 */
#include "bench/scan/Walks.h"

#include "App/Service/Scan/FolderInfo.h"
#include "App/Service/Scan/FolderServices.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/URL.h"

namespace bench {

namespace {

// FNV-1a over each path and a separator.
void addToOrder(std::uint64_t& order, std::string_view path) {
    // Zero means no path has been added yet, so a walk without a digest reports 0.
    if (order == 0) order = 14695981039346656037ull;
    for (const char byte : path) order = (order ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    order = (order ^ '\n') * 1099511628211ull;
}

}  // namespace

WalkTotals walkWithFolderServices(const std::string& root, bool withOrder, bool described) {
    using namespace sweepora;
    ResourceKeys keys{ResourceKey::localizedName, ResourceKey::fileSize, ResourceKey::isRegularFile,
                      ResourceKey::isDirectory, ResourceKey::isPackage, ResourceKey::isHidden,
                      ResourceKey::path};
    if (described) keys.insert(ResourceKey::localizedTypeDescription);
    const FolderServices::Filter notFolders = [](const URLResourceValues& values, platform::DirectoryEnumerator*) {
        // An entry whose directory flag is unknown is kept as an item.
        return !values.isDirectory().value_or(false);
    };
    WalkTotals totals;
    FolderServices::urlInfo(platform::URL::fileURLWithPath(root), 0, keys, {}, /*scanID=*/-1, {}, notFolders, {},
                            [&](FolderPtr info, std::vector<DetailInfoPtr> details) {
                                // The count is taken before the vector is moved away.
                                totals.items = static_cast<std::int64_t>(details.size());
                                totals.bytes = info->fileSize;
                                totals.nodes = std::move(details);
                            });
    if (withOrder)
        for (const DetailInfoPtr& node : totals.nodes) addToOrder(totals.order, node->url.path());
    return totals;
}

WalkTotals walkWithEnumerator(const std::string& root, bool withOrder) {
    WalkTotals totals;
    platform::DirectoryEnumerator enumerator(root);
    while (auto entry = enumerator.nextObject()) {
        ++totals.items;
        totals.bytes += entry->values.fileSize.value_or(0);
        // Entries without a length still count as items but stay out of the digest.
        if (withOrder && entry->values.fileSize.value_or(0) > 0) addToOrder(totals.order, entry->path);
    }
    return totals;
}

std::int64_t folderSize(const std::string& root) {
    return sweepora::FolderInfo::getFolderSize(platform::URL::fileURLWithPath(root));
}

}  // namespace bench
