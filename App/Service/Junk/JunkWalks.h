#pragma once
#include "App/Model/FeatureInfo.h"
#include "App/Service/Scan/FolderServices.h"

#include <vector>

namespace sweepora {

// What the junk scanners share about walking a feature's categories.
namespace JunkWalks {

// The properties every junk walk reads; `withPath` adds the item's path for filters that read it.
ResourceKeys keys(bool withPath);
// Only the roots' own visible entries; folders and packages are measured whole.
platform::DirectoryEnumerationOptions topLevel();
// Everything below the roots except hidden items.
platform::DirectoryEnumerationOptions deep();
// Takes every item.
bool acceptAll(const URLResourceValues& url, platform::DirectoryEnumerator* fileManager);
// The roots of category i, in list order (none when the table gives the category no entry).
std::vector<platform::URL> roots(const FeatureInfo& featureInfo, size_t i);

// How one category is walked; by default the roots' visible entries, each taken, with their paths.
struct CategoryWalk {
    std::vector<platform::URL> roots;
    ResourceKeys keys = JunkWalks::keys(true);
    platform::DirectoryEnumerationOptions options = topLevel();
    FolderServices::Filter filter = acceptAll;
};

}  // namespace JunkWalks

}  // namespace sweepora
