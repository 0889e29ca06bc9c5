/*
 * Junk scanning fills each category of one module with file nodes and a total size, choosing the
 * way to scan by the category's type. Folder categories take the direct children of one folder or
 * of a list of folders, while the photo category takes regular files from all depths below one
 * cache folder. Progress and percentages are posted to the main queue as the walk goes on.
 * Cleaning hands the same module index to ModuleCleanService, which relies on the identity stored
 * in each node here.
 */
#include "App/Service/Earlier/JunkFileService.h"

#include <chrono>

#include "App/Service/Earlier/ModuleCleanService.h"
#include "App/Service/Earlier/ModuleScan.h"
#include "App/Service/Junk/iPhotoJunkService.h"
#include "App/Service/Scan/MainQueuePost.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/FileManager.h"

namespace sweepora {
namespace {

// The scans give every node the category's state; a mixed state is scanned as off.
std::int64_t scanState(Category& category) {
    // The 0 is written back to the category too, so the category and the nodes scanned from it
    // agree: -1 becomes 0, while 0 and 1 pass unchanged.
    if (category.state == -1) category.state = 0;
    return category.state;
}

}  // namespace

void JunkFileService::scan(Progress progress, ShowPercent showPercent, Done done) {
    postToMain(showPercent, 0.0f);
    postToMain(progress, std::string(), std::int64_t{0});
    // The lambda holds progress and showPercent by reference, so it may run only while this call
    // is still on the stack.
    ModuleScan::scanModule(
        moduleIndex,
        [&](Category& category) {
            if (category.type == "Photo")
                scanPhoto(category, progress, showPercent);
            else if (category.type == "System_Cache")
                scanSystemCache(category, progress, showPercent);
            else
                scanFolder(category, progress, showPercent);
        },
        std::move(done));
}

void JunkFileService::scanFolder(Category& category, const Progress& progress, const ShowPercent& showPercent,
                                 const FolderInfo::PathFilter& filter) {
    const std::int64_t state = scanState(category);
    if (category.url.url.empty()) {
        // With neither a single folder nor a list there is nothing to walk: the category keeps its
        // files and size, and only the full percentage is posted.
        if (category.urls.empty()) return postToMain(showPercent, 1.0f);
        for (auto& url : category.urls) url.checked = state;
        auto [files, size] = JunkFileModuleInfo::getJunkFileFolderInfoList(category.urls, progress, showPercent, filter);
        category.files = std::move(files);
        category.size = size;
        return;
    }
    category.url.checked = state;
    auto node = FolderInfo::folderInfo(category.url, true, progress);
    // A folder that yields no node empties the category instead of leaving the files of an earlier
    // scan in it.
    category.files = node ? node->children : std::vector<FolderInfoPtr>{};
    category.size = node ? node->size : 0;
    postToMain(showPercent, 1.0f);
}

void JunkFileService::scanSystemCache(Category& category, const Progress& progress, const ShowPercent& showPercent) {
    scanFolder(category, progress, showPercent, [](const platform::URL& url) {
        // The test needs a plain path, so the URL is converted first; one that converts to nothing
        // is left out without asking the file manager.
        const std::string path = handleString(url.absoluteString());
        return !path.empty() && platform::FileManager::isDeletableFile(path);
    });
}

void JunkFileService::scanPhoto(Category& category, const Progress& progress, const ShowPercent& showPercent) {
    const auto library = iPhotoJunkService::getPhotoslibraryPath();
    // Taken before the library check, so a mixed state is reset even when there is no photo
    // library.
    const std::int64_t state = scanState(category);
    if (!library) return;
    auto [files, size] = JunkFileModuleInfo::getPhotoInfoList(
        library->appendingPathComponent(newOSXPhotoAddComponentPath1), progress, state);
    if (files.empty()) return;
    category.files = std::move(files);
    category.size = size;
    postToMain(showPercent, 1.0f);
}

void JunkFileService::cleanJunkFile(std::shared_ptr<CleanProtocol> cleanController) {
    ModuleCleanService::cleanModule(moduleIndex, std::move(cleanController));
}

namespace JunkFileModuleInfo {

std::pair<std::vector<FolderInfoPtr>, std::int64_t> getJunkFileFolderInfoList(const std::vector<FolderUrl>& urls,
                                                                              const FolderInfo::Progress& progress,
                                                                              const FolderInfo::ShowPercent& showPercent,
                                                                              const FolderInfo::PathFilter& filter) {
    std::vector<FolderInfoPtr> result;
    std::int64_t total = 0;
    // Each folder posts its own share and not a running total: four folders post 0.25 four times.
    // scanFolder returns earlier on an empty list, so it never causes a division by zero here.
    const float share = 1.0f / static_cast<float>(urls.size());
    for (const auto& url : urls) {
        // An empty std::function tests false and would throw if called, so the unfiltered walk is
        // chosen when no filter was given.
        auto node = filter ? FolderInfo::filterFolderInfo(url, true, progress, filter)
                           : FolderInfo::folderInfo(url, true, progress);
        if (node) {
            node->checked = url.checked;
            for (const auto& child : node->children) {
                // The list's length before the push is the child's index. If the first folder
                // gives three children they get 0 to 2, and the second folder's first child gets
                // 3.
                child->findex = static_cast<std::int64_t>(result.size());
                result.push_back(child);
                postToMain(progress, node->url.absoluteString(), node->size);
            }
            // The folder's own size is added once, outside the child loop, so it is not multiplied
            // by the number of children.
            total += node->size;
        }
        // Posted for a folder without a node as well, so the shares still add up to the whole.
        postToMain(showPercent, share);
    }
    return {std::move(result), total};
}

std::pair<std::vector<FolderInfoPtr>, std::int64_t> getPhotoInfoList(const platform::URL& path,
                                                                     const FolderInfo::Progress& progress,
                                                                     std::int64_t status) {
    std::vector<FolderInfoPtr> result;
    std::int64_t total = 0;
    platform::DirectoryEnumerator entries(path.path());
    while (auto entry = entries.nextObject()) {
        // Directories and symbolic links get no node, so a link's target is not listed or counted
        // through the link.
        if (!entry->values.isRegularFile || entry->values.isSymbolicLink) continue;
        FolderInfoFields fields;
        fields.findex = static_cast<std::int64_t>(result.size());
        fields.name = entry->values.name;
        fields.icon = ImageRef::named("Photo_Junk");
        fields.size = entry->values.fileSize.value_or(0);
        fields.date = entry->values.modificationDate;
        fields.url = platform::URL::fileURLWithPath(entry->path);
        fields.checked = status;
        // Removal later compares the item on disk with this identity, so it has to come from the
        // same entry values as the rest of the node.
        fields.scanned = platform::ItemIdentity::of(entry->values);
        auto node = FolderInfo::make(std::move(fields));
        total += node->size;
        postToMain(progress, node->url.absoluteString(), node->size);
        result.push_back(std::move(node));
    }
    return {std::move(result), total};
}

}  // namespace JunkFileModuleInfo
}  // namespace sweepora
