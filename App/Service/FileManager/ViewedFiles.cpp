/*
 * Searches the history before appending, so a path viewed again keeps its first position and the
 * order stays oldest first.
 */
#include "App/Service/FileManager/ViewedFiles.h"

#include <algorithm>

namespace sweepora {

std::vector<std::string>& ViewedFiles::history() {
    static std::vector<std::string> paths;
    return paths;
}

bool ViewedFiles::add(const std::string& path) {
    auto& paths = history();
    if (std::find(paths.begin(), paths.end(), path) != paths.end()) return false;
    paths.push_back(path);
    return true;
}

}  // namespace sweepora
