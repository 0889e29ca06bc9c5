#include "App/Service/Archive/ArchiveKind.h"

#include <algorithm>
#include <cctype>

namespace sweepora {

ArchiveKind archiveKind(const std::string& path) {
    std::string name = path;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    name = name.substr(name.find_last_of('/') + 1);
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return ArchiveKind::none;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension.starts_with("7z")) return ArchiveKind::sevenZip;
    if (extension.starts_with("rar")) return ArchiveKind::rar;
    return ArchiveKind::none;
}

}  // namespace sweepora
