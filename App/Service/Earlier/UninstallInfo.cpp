/*
 * Turns file events on one folder into a current list of the applications lying in it. Each event
 * posts eventWatcher to the main queue; it compares the folder's listing with the last one and, on
 * a difference, runs the check that gathers names, leaves out the white list, looks up leftovers
 * and replaces the module's categories. The last listing and the white list are static, so every
 * instance shares them.
 */
#include "App/Service/Earlier/UninstallInfo.h"

#include <algorithm>

#include "App/Model/Earlier/EarlierModules.h"
#include "App/Service/Earlier/ApplicationCategory.h"
#include "App/Service/Uninstaller/InstalledApplication.h"
#include "App/Service/Uninstaller/UninstallFolderInfo.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"

namespace sweepora {
namespace {

bool namesApplication(const std::string& name) {
    return InstalledApplication::isBundleName(name) || InstalledApplication::isAppImageName(name);
}

}  // namespace

// The stream is built from trashPath_, so that member must stay declared before it. Both callbacks
// capture a copy of the path and not the object, so a block still queued on the main queue can run
// after the object is gone.
UninstallInfo::UninstallInfo(std::string trash)
    : trashPath_(std::move(trash)),
      eventStream_(
          trashPath_,
          [path = trashPath_](const std::string&) {
              platform::DispatchQueue::main().async([path] { eventWatcher(path); });
          },
          [path = trashPath_] { platform::DispatchQueue::main().async([path] { eventWatcher(path); }); }) {
    whiteList().clear();
}

std::vector<std::string>& UninstallInfo::currentDirectory() {
    static std::vector<std::string> listing;
    return listing;
}

std::vector<std::string>& UninstallInfo::whiteList() {
    static std::vector<std::string> names;
    return names;
}

std::vector<std::string> UninstallInfo::applicationInDirectory(const std::string& directroy) {
    std::vector<std::string> found;
    platform::DirectoryEnumerator walk(directroy);
    while (auto entry = walk.nextObject()) {
        // The prefix and its slash are cut off: below "/t", the entry "/t/x/tool" is kept as
        // "x/tool". The walk does not stop at a match, so applications inside a matching one are
        // listed too.
        if (namesApplication(entry->values.name)) found.push_back(entry->path.substr(directroy.size() + 1));
    }
    return found;
}

void UninstallInfo::eventWatcher(const std::string& path) {
    std::error_code error;
    auto listing = platform::FileManager::contentsOfDirectory(path, &error);
    // On an error the last good listing stays, and the next event is compared with that. A change
    // of the white list alone does not get past this test, as the listing is still equal.
    if (error || listing == currentDirectory()) return;
    currentDirectory() = std::move(listing);
    checkForNewApplicationBundlesInTrash(path);
}

void UninstallInfo::checkForNewApplicationBundlesInTrash(const std::string& path) {
    // An application inside another one is part of it, not one of its own.
    std::vector<std::string> candidates;
    for (auto& relative : applicationInDirectory(path)) {
        // Any slash means the item lies deeper, so an application in a plain subfolder is left out
        // as well.
        if (relative.find('/') == std::string::npos) candidates.push_back(std::move(relative));
    }
    const auto& skipped = whiteList();
    std::erase_if(candidates, [&](const std::string& name) {
        return std::find(skipped.begin(), skipped.end(), name) != skipped.end();
    });
    std::vector<Category> categories;
    for (const auto& name : candidates) {
        const std::string appPath = path + "/" + name;
        auto leftovers = matchesForApplication(name, path);
        Category category = ApplicationCategory::make(appPath, {leftovers.begin(), leftovers.end()});
        // Taken before the push, the size is the position the category is about to get: 0 for the
        // first, 1 for the second.
        category.finder = static_cast<std::int64_t>(categories.size());
        categories.push_back(std::move(category));
    }
    auto& modules = AppModuleService::appModules();
    // Index 5 needs a table of at least six modules; with a shorter one the result is dropped.
    // With no candidates the module gets an empty list, which clears what an earlier check stored.
    if (modules.size() > static_cast<std::size_t>(moduleIndex)) modules[moduleIndex].categories = std::move(categories);
}

std::int64_t UninstallInfo::visibleItemsCountAtPath(const std::string& path) {
    std::int64_t count = 0;
    platform::DirectoryEnumerator walk(path);
    while (auto entry = walk.nextObject()) {
        // Looks at the first character after the folder's own path. For "/a/b" that is position 5,
        // so "/a/b/.c" is skipped with all below it, while "/a/b/x/.y" has "x" there and is
        // counted.
        if (entry->path.compare(path.size() + 1, 1, ".") == 0) {
            walk.skipDescendants();
            continue;
        }
        ++count;
    }
    return count;
}

std::set<std::string> UninstallInfo::matchesForApplication(const std::string& application, const std::string& path) {
    const auto found = ApplicationCategory::leftovers(path + "/" + application, "Google Chrome");
    // The set sorts the paths and drops duplicates.
    return {found.begin(), found.end()};
}

std::set<std::string> UninstallInfo::matchesForFileName(const std::string& fileName, const std::string& atPath) {
    std::set<std::string> found;
    if (fileName.empty() || atPath.empty()) return found;
    platform::DirectoryEnumerator entries(
        atPath, {.skipsHiddenFiles = true, .skipsPackageDescendants = true, .skipsSubdirectoryDescendants = true});
    while (auto entry = entries.nextObject()) {
        if (entry->values.name == fileName) found.insert(entry->path);
    }
    return found;
}

std::set<std::string> UninstallInfo::getLibraryPaths() {
    std::set<std::string> paths;
    for (const auto& folder : UninstallFolderInfo::getLibraryPaths()) paths.insert(folder.path);
    return paths;
}

}  // namespace sweepora
