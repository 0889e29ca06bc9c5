#include "App/Service/FileManager/ViewedFiles.h"

#include <algorithm>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/PropertyList.h"

namespace sweepora {

std::string ViewedFiles::storePath() {
    return platform::Locations::preferences() + "/Sweepora/ViewedFiles.plist";
}

std::vector<std::string> ViewedFiles::load() {
    std::vector<std::string> paths;
    const auto stored = platform::PropertyList::readFile(storePath());
    if (!stored || !stored->asArray()) return paths;
    for (const auto& entry : *stored->asArray())
        if (const auto path = entry.asString(); path && std::find(paths.begin(), paths.end(), *path) == paths.end())
            paths.push_back(*path);
    return paths;
}

bool ViewedFiles::add(const std::string& path) {
    auto paths = load();
    if (std::find(paths.begin(), paths.end(), path) != paths.end()) return false;
    paths.push_back(path);
    platform::PlistValue::Array entries(paths.begin(), paths.end());
    const std::string store = storePath();
    platform::FileManager::createDirectory(store.substr(0, store.rfind('/')), true, 0700);
    platform::PropertyList::writeFile(store, platform::PlistValue(std::move(entries)));
    return true;
}

}  // namespace sweepora
