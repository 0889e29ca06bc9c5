#include "App/Service/Archive/ArchiveNames.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace sweepora::ArchiveNames {

namespace {

bool exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

std::string trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string withoutRarSuffixes(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string kept;
    for (std::size_t i = 0; i < name.size();) {
        if (lower.compare(i, 4, ".rar") == 0) {
            i += 4;
        } else {
            kept += name[i++];
        }
    }
    return kept.empty() ? name : kept;
}

}  // namespace

std::string parentOf(const std::string& path) {
    const auto plain = trimmed(path);
    const auto slash = plain.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "" : plain.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto plain = trimmed(path);
    return plain.substr(plain.find_last_of('/') + 1);
}

std::string extractionFolder(const std::string& archivePath) {
    const auto base = parentOf(archivePath) + "/" + withoutRarSuffixes(nameOf(archivePath));
    if (!exists(base)) return base;
    for (int i = 0; i < 1000; ++i) {
        const auto numbered = base + " " + std::to_string(i);
        if (!exists(numbered)) return numbered;
    }
    return base;
}

std::string numberedArchive(const std::string& itemPath) {
    const auto folder = parentOf(itemPath);
    const auto name = nameOf(itemPath) + ".rar";
    for (long i = 0;; ++i) {
        const auto candidate = folder + "/" + std::to_string(i) + name;
        if (!exists(candidate)) return candidate;
    }
}

std::string besideArchive(const std::string& itemPath) {
    const auto stem = parentOf(itemPath) + "/" + nameOf(itemPath);
    if (!exists(stem + ".rar")) return stem + ".rar";
    for (long i = 1;; ++i) {
        const auto candidate = stem + " " + std::to_string(i) + ".rar";
        if (!exists(candidate)) return candidate;
    }
}

}  // namespace sweepora::ArchiveNames
