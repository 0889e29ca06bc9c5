#include "Platform/Foundation/Trash.h"

#include <algorithm>
#include <cctype>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"

namespace platform {
namespace {

bool isUid(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool isTrashFolder(const std::string& folder) {
    const std::string name = path::lastComponent(folder);
    if (name == "Trash") return true;
    if (name.rfind(".Trash-", 0) == 0) return isUid(name.substr(7));
    return isUid(name) && path::lastComponent(path::deletingLastComponent(folder)) == ".Trash";
}

}  // namespace

std::optional<std::string> Trash::infoFileFor(const std::string& itemPath) {
    const std::string name = path::lastComponent(itemPath);
    const std::string files = path::deletingLastComponent(itemPath);
    if (name.empty() || name == "." || name == ".." || path::lastComponent(files) != "files") return std::nullopt;
    const std::string trash = path::deletingLastComponent(files);
    if (!isTrashFolder(trash)) return std::nullopt;
    return path::join(path::join(trash, "info"), name + ".trashinfo");
}

bool Trash::removeInfoFor(const std::string& itemPath) {
    const auto info = infoFileFor(itemPath);
    if (!info) return true;
    const auto values = FileManager::resourceValues(*info);
    if (!values) return true;
    if (!values->isRegularFile) return false;
    return !FileManager::removeItem(*info);
}

}  // namespace platform
