/*
 * Turns the Icon value of a desktop entry into the picture files that may be removed with it.
 * filesOf sorts the value by its form: an absolute path goes to byPath, which checks that one
 * file, and a plain name goes to byName, which builds candidate paths and keeps those that exist.
 * Nothing is cached, so each call reads the disk again.
 */
#include "App/Service/Uninstaller/DesktopIcon.h"

#include <algorithm>
#include <array>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Path.h"

namespace sweepora::DesktopIcon {

namespace {

using platform::FileManager;

constexpr std::array<const char*, 3> pictureExtensions{"png", "svg", "xpm"};

bool isRegularFile(const std::string& path) {
    const auto values = FileManager::resourceValues(path);
    return values && values->isRegularFile;
}

// The real folders directly in `folder`, none of them hidden.
std::vector<std::string> foldersIn(const std::string& folder) {
    std::vector<std::string> folders;
    for (const auto& name : FileManager::contentsOfDirectory(folder)) {
        const auto path = platform::path::join(folder, name);
        if (!name.starts_with(".") && FileManager::isDirectory(path)) folders.push_back(path);
    }
    return folders;
}

// `path` lies below `folder` through real folders only, with no "." or ".." on the way.
bool reachedThroughFolders(const std::string& path, const std::string& folder) {
    // The added "/" keeps a sibling out: "/i2/a.png" is not below "/i". The folder itself is
    // tested too, since the loop only tests what comes after it.
    if (!path.starts_with(folder + "/") || !FileManager::isDirectory(folder)) return false;
    std::string walked = folder;
    std::size_t at = folder.size() + 1;
    // Each folder on the way is tested in turn. For "/i/a/b.png" below "/i", the walk starts at 3,
    // tests "/i/a" and leaves "b.png" as the last part. A doubled slash gives an empty part and is
    // refused.
    for (auto slash = path.find('/', at); slash != std::string::npos; slash = path.find('/', at)) {
        const auto part = path.substr(at, slash - at);
        if (part.empty() || part == "." || part == "..") return false;
        walked = platform::path::join(walked, part);
        if (!FileManager::isDirectory(walked)) return false;
        at = slash + 1;
    }
    const auto last = path.substr(at);
    return !last.empty() && last != "." && last != "..";
}

std::vector<std::string> byPath(const std::string& icon, const std::string& entryFolder) {
    const bool beside = platform::path::deletingLastComponent(icon) == entryFolder;
    const auto folders = platform::Locations::userIcons();
    const bool inIcons = std::ranges::any_of(folders, [&](const std::string& folder) {
        return reachedThroughFolders(icon, folder);
    });
    return (beside || inIcons) && isRegularFile(icon) ? std::vector<std::string>{icon} : std::vector<std::string>{};
}

std::vector<std::string> byName(const std::string& icon, const std::string& entryFolder) {
    std::vector<std::string> fileNames;
    const auto extension = platform::path::extension(icon);
    // A name that already ends in a picture extension is looked up as it is; "notes" becomes
    // notes.png, notes.svg and notes.xpm.
    if (std::ranges::find(pictureExtensions, extension) != pictureExtensions.end())
        fileNames.push_back(icon);
    else
        for (const auto* picture : pictureExtensions) fileNames.push_back(icon + "." + picture);
    // Where an icon of that name may lie: beside the entry, in an icon folder, in a theme's
    // <theme>/<size>/<context> folders.
    std::vector<std::string> places{entryFolder};
    for (const auto& folder : platform::Locations::userIcons()) {
        // foldersIn tests only the children it lists, so the icon folder itself has to be tested
        // here.
        if (!FileManager::isDirectory(folder)) continue;
        places.push_back(folder);
        for (const auto& theme : foldersIn(folder))
            for (const auto& size : foldersIn(theme))
                for (const auto& context : foldersIn(size)) places.push_back(context);
    }
    std::vector<std::string> files;
    for (const auto& place : places)
        for (const auto& name : fileNames)
            if (const auto path = platform::path::join(place, name); isRegularFile(path)) files.push_back(path);
    return files;
}

}  // namespace

std::vector<std::string> filesOf(const std::string& icon, const std::string& entryFolder) {
    // This must come first: front() on an empty string is undefined.
    if (icon.empty()) return {};
    if (icon.front() == '/') return byPath(icon, entryFolder);
    // A name is a name: one holding a slash names no file of ours.
    if (icon.find('/') != std::string::npos || icon == "." || icon == "..") return {};
    return byName(icon, entryFolder);
}

}  // namespace sweepora::DesktopIcon
