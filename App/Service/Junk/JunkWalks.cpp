#include "App/Service/Junk/JunkWalks.h"

namespace sweepora::JunkWalks {

ResourceKeys keys(bool withPath) {
    ResourceKeys keys{ResourceKey::localizedName, ResourceKey::fileSize, ResourceKey::effectiveIcon,
                      ResourceKey::isRegularFile, ResourceKey::isDirectory, ResourceKey::isPackage,
                      ResourceKey::isHidden};
    if (withPath) keys.insert(ResourceKey::path);
    return keys;
}

platform::DirectoryEnumerationOptions topLevel() {
    return {.skipsHiddenFiles = true, .skipsPackageDescendants = true, .skipsSubdirectoryDescendants = true};
}

platform::DirectoryEnumerationOptions deep() { return {.skipsHiddenFiles = true}; }

bool acceptAll(const URLResourceValues&, platform::DirectoryEnumerator*) { return true; }

std::vector<platform::URL> roots(const FeatureInfo& featureInfo, size_t i) {
    std::vector<platform::URL> urls;
    if (i < featureInfo.categoryURL.size())
        for (const urlInfo& root : featureInfo.categoryURL[i].url) urls.push_back(root.url);
    return urls;
}

}  // namespace sweepora::JunkWalks
