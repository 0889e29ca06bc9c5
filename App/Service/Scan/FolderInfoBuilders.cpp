#include "App/Service/Scan/FolderInfo.h"

#include "App/Service/Scan/MainQueuePost.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {
namespace {

// What a directory walk asks of each entry before it records it; null accepts every entry and keeps
// the walk at the folder's own level.
using EntryFilter = std::function<bool(const platform::URL& url, platform::DirectoryEnumerator& enumerator)>;

ChildrenInfo readChildren(const FolderUrl& folderURL, const FolderInfo::Progress& progress, const EntryFilter& filter) {
    ChildrenInfo result;
    auto root = platform::URL::fromString(folderURL.url);
    if (!root) return result;
    platform::DirectoryEnumerator enumerator(
        root->path(), {.skipsPackageDescendants = true, .skipsSubdirectoryDescendants = !filter},
        [](const std::string& path, std::error_code error) {
            // With the path and the error: the fixed words alone would tell nobody what failed.
            SWEEPORA_SYSLOG(error, "Error reading file attributes of " + path + ": " + error.message());
            return true;
        });
    while (auto entry = enumerator.nextObject()) {
        const platform::ResourceValues& values = entry->values;
        platform::URL url = platform::URL::fileURLWithPath(entry->path);
        if (filter && !filter(url, enumerator)) continue;
        int64_t size = values.fileSize ? *values.fileSize : FolderInfo::getFolderSize(url);
        result.totalSize += size;
        postToMain(progress, entry->path, size);
        FolderInfoFields fields = FolderInfoFields::of(values, entry->path, std::move(url), size, folderURL.checked);
        fields.findex = static_cast<int64_t>(result.children.size());
        result.children.push_back(FolderInfo::make(std::move(fields)));
        // A recorded folder is sized whole: its contents are not listed or counted again.
        if (filter && values.isDirectory) enumerator.skipDescendants();
    }
    return result;
}

FolderInfoPtr readRoot(const FolderUrl& root, bool includeChildren, const FolderInfo::Progress& progress,
                       const std::function<ChildrenInfo(const FolderUrl&)>& children) {
    auto url = platform::URL::fromString(root.url);
    if (!url) return nullptr;
    const std::string path = url->path();
    auto values = platform::FileManager::resourceValues(path);
    if (!values) {
        // Only an item that is there but cannot be read is worth a line.
        if (platform::FileManager::fileExists(path))
            SWEEPORA_SYSLOG(error, "Error in get attribute of file " + root.url);
        return nullptr;
    }
    int64_t size = values->fileSize.value_or(0);
    std::vector<FolderInfoPtr> nodes;
    if (values->isDirectory && includeChildren) {
        ChildrenInfo read = children(root);
        nodes = std::move(read.children);
        size = read.totalSize;
    }
    postToMain(progress, path, size);
    FolderInfoFields fields = FolderInfoFields::of(*values, path, *url, size, root.checked);
    fields.children = std::move(nodes);
    return FolderInfo::make(std::move(fields));
}

// Below the per-user temporary folders a path filter never records the first three levels.
EntryFilter pathFilterWalk(const FolderInfo::PathFilter& filter) {
    return [&filter](const platform::URL& url, platform::DirectoryEnumerator& enumerator) {
        if (!filter(url)) return false;
        return !(url.absoluteString().find("/var/folders") != std::string::npos && enumerator.level() < 4);
    };
}

}  // namespace

FolderInfoPtr FolderInfo::folderInfo(const FolderUrl& root, bool includeChildren, Progress progress) {
    return readRoot(root, includeChildren, progress, [](const FolderUrl& folder) { return childrenOfDirectory(folder); });
}

ChildrenInfo FolderInfo::childrenOfDirectory(const FolderUrl& folderURL, Progress progress) {
    return readChildren(folderURL, progress, nullptr);
}

FolderInfoPtr FolderInfo::filterFolderInfo(const FolderUrl& root, bool includeChildren, Progress progress,
                                           const PathFilter& filter) {
    return readRoot(root, includeChildren, progress,
                    [&](const FolderUrl& folder) { return filterChildrenOfDirectory(folder, {}, filter); });
}

FolderInfoPtr FolderInfo::filterFolderInfo(const FolderUrl& root, bool includeChildren, Progress progress,
                                           const EnumeratorFilter& filter) {
    return readRoot(root, includeChildren, progress,
                    [&](const FolderUrl& folder) { return filterChildrenOfDirectory(folder, {}, filter); });
}

ChildrenInfo FolderInfo::filterChildrenOfDirectory(const FolderUrl& folderURL, Progress progress,
                                                   const PathFilter& filter) {
    return readChildren(folderURL, progress, pathFilterWalk(filter));
}

ChildrenInfo FolderInfo::filterChildrenOfDirectory(const FolderUrl& folderURL, Progress progress,
                                                   const EnumeratorFilter& filter) {
    return readChildren(folderURL, progress, filter);
}

std::pair<std::vector<FolderInfoPtr>, int64_t> FolderInfo::folderInfoList(const std::vector<FolderUrl>& urls,
                                                                          Progress progress, ShowPercent showPercent) {
    std::vector<FolderInfoPtr> list;
    int64_t total = 0;
    const float share = urls.empty() ? 0.0f : 1.0f / static_cast<float>(urls.size());
    for (const FolderUrl& root : urls) {
        FolderInfoPtr node;
        if (root.type == "Folder" || root.type == "File") {
            node = folderInfo(root, root.type == "Folder", progress);
            if (node) {
                node->findex = static_cast<int64_t>(list.size());
                list.push_back(node);
            }
        } else if (root.type == "Children") {
            node = folderInfo(root, true, progress);
            if (node) {
                for (const FolderInfoPtr& child : node->children) {
                    child->findex = static_cast<int64_t>(list.size());
                    list.push_back(child);
                }
            }
        }
        postToMain(showPercent, share);
        if (node) total += node->size;
    }
    return {std::move(list), total};
}

}  // namespace sweepora
