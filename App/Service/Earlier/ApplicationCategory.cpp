/*
 * Builds the table entry for one application out of the file system: the bundle itself as the
 * first node, then its leftovers, with sizes added up. leftovers finds the paths that make then
 * takes, and both kinds of path go through itemNode, so one that cannot be read still yields a
 * node.
 */
#include "App/Service/Earlier/ApplicationCategory.h"

#include <chrono>

#include "App/Service/Scan/FolderInfo.h"
#include "App/Service/Uninstaller/UninstallFolderInfo.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"

namespace sweepora::ApplicationCategory {
namespace {

FolderInfoPtr itemNode(const std::string& path, std::int64_t findex, const std::string& fallbackName, bool isFolder) {
    const auto values = platform::FileManager::resourceValues(path);
    FolderInfoFields fields;
    fields.findex = findex;
    fields.name = values && !values->name.empty() ? values->name : fallbackName;
    fields.icon = values ? ImageRef::iconForFile(path) : ImageRef::named("App_Cache");
    fields.url = platform::URL::fileURLWithPath(path);
    fields.date = values ? values->modificationDate : std::chrono::system_clock::now();
    // The caller's flag wins, so an application bundle counts as a folder even when its values
    // cannot be read.
    fields.isFolder = isFolder || (values && values->isDirectory);
    if (values) {
        fields.size = values->isDirectory ? FolderInfo::getFolderSize(fields.url) : values->fileSize.value_or(0);
        // The identity comes from the same read as the name and date, so it describes the item
        // those were taken from. An unreadable item gets none.
        fields.scanned = platform::ItemIdentity::of(*values);
    }
    return FolderInfo::make(std::move(fields));
}

}  // namespace

Category make(const std::string& appPath, const std::vector<std::string>& leftovers) {
    Category category;
    auto bundle = itemNode(appPath, 0, "no name", true);
    category.title = bundle->name;
    category.image = "App_Cache";
    category.description = appPath;
    category.url = FolderUrl(appPath);
    category.type = "app";
    category.realImage = bundle->icon;
    category.size = bundle->size;
    category.files.push_back(bundle);
    for (const auto& leftover : leftovers) {
        // The bundle already holds index 0, so the first leftover gets 1 and each findex equals
        // the node's place in files.
        auto node = itemNode(leftover, static_cast<std::int64_t>(category.files.size()), "app", false);
        category.size += node->size;
        category.files.push_back(std::move(node));
    }
    return category;
}

std::vector<std::string> leftovers(const std::string& appPath, const std::string& chromeMarker) {
    // Only the last path component is tested, with case respected; a marker in a parent folder's
    // name does not count.
    if (platform::path::lastComponent(appPath).find(chromeMarker) != std::string::npos)
        return UninstallFolderInfo::getChromeInfoList();
    const auto found = UninstallFolderInfo::matchAppInfoList(appPath);
    return {found.begin(), found.end()};
}

}  // namespace sweepora::ApplicationCategory
