#include "App/Service/Uninstaller/PackageFiles.h"

#include <fstream>

#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Path.h"

namespace sweepora::PackageFiles {

std::set<std::string> ownedAmong(const std::set<std::string>& paths) {
    std::set<std::string> owned;
    if (paths.empty()) return owned;
    // The lists name paths as installed; read through the redirect root like every place.
    std::string prefix = platform::Locations::root();
    if (prefix == "/") prefix.clear();
    platform::DirectoryEnumerator lists(platform::Locations::packageFileLists(),
                                        {.skipsHiddenFiles = true, .skipsSubdirectoryDescendants = true});
    while (auto entry = lists.nextObject()) {
        if (!entry->values.isRegularFile || platform::path::extension(entry->values.name) != "list") continue;
        std::ifstream file(entry->path, std::ios::binary);
        for (std::string line; std::getline(file, line);) {
            if (line.empty() || line[0] != '/') continue;
            // The line, and every folder above it, as seen through the redirect root.
            for (std::string path = prefix + line; path.size() > prefix.size();) {
                if (paths.contains(path)) owned.insert(path);
                const auto slash = path.rfind('/');
                if (slash == std::string::npos || slash <= prefix.size()) break;
                path.resize(slash);
            }
            if (owned.size() == paths.size()) return owned;
        }
    }
    return owned;
}

}  // namespace sweepora::PackageFiles
