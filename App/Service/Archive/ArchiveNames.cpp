#include "App/Service/Archive/ArchiveNames.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "App/Service/Archive/ArchiveKind.h"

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

// Every ".rar", of any case, as the archive was told one without regard to case: "SET.RAR" unpacks
// into "SET", not into a folder named like the archive.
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

// "<folder>/<name>" of the folder `archivePath` unpacks into, before any number.
std::string extractionBase(const std::string& archivePath) {
    const auto name = nameOf(archivePath);
    if (archiveKind(archivePath) == ArchiveKind::rar) return parentOf(archivePath) + "/" + withoutRarSuffixes(name);
    const auto dot = name.find_last_of('.');
    return parentOf(archivePath) + "/" + (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot));
}

std::string numbered(const std::string& base, int number) {
    return number < 0 ? base : base + " " + std::to_string(number);
}

constexpr int lastNumber = 999;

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
    const auto base = extractionBase(archivePath);
    for (int i = -1; i <= lastNumber; ++i)
        if (!exists(numbered(base, i))) return numbered(base, i);
    return base;
}

std::optional<platform::ExtractionFolder> makeExtractionFolder(int archiveFolder, const std::string& archivePath,
                                                               std::string& error) {
    const auto base = extractionBase(archivePath);
    for (int i = -1; i <= lastNumber; ++i) {
        const auto path = numbered(base, i);
        auto made = platform::ExtractionFolder::makeNew(archiveFolder, nameOf(path), path);
        if (made.folder) return std::move(made.folder);
        if (!made.taken) {
            error = made.error;
            return std::nullopt;
        }
    }
    error = "Every folder name from " + nameOf(base) + " to " + nameOf(numbered(base, lastNumber)) +
            " is taken beside the archive.";
    return std::nullopt;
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
