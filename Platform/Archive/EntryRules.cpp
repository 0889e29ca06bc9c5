/*
 * Judges an entry by text alone: first its own path, then the folders above it, then its type and
 * link target. Accepted symbolic links are remembered for later entries, so one object has to
 * serve a whole extraction.
 */
#include "Platform/Archive/EntryRules.h"

#include <vector>

#include "Platform/Archive/EntryPaths.h"

namespace platform {

namespace {

using EntryPaths::components;
using EntryPaths::joined;

bool isPlainName(const std::string& pathname) {
    if (pathname.empty() || pathname.front() == '/') return false;
    for (const auto& part : components(pathname))
        if (part == "..") return false;
    // A path such as "./" has no component left, so it names nothing to write.
    return !components(pathname).empty();
}

}  // namespace

bool EntryRules::linkStaysInside(const std::string& pathname, const std::string& target) {
    if (target.empty() || target.front() == '/') return false;
    auto parts = components(pathname);
    if (parts.empty()) return false;
    parts.pop_back();  // the link's own name: the target is read from its folder
    // For the link "a/b", the target "../c" goes from [a] through [] to [c] and stays inside;
    // "../../c" has nothing left to climb from at its second "..".
    for (const auto& part : components(target)) {
        if (part != "..") {
            parts.push_back(part);
        } else if (parts.empty()) {
            return false;
        } else {
            parts.pop_back();
        }
    }
    return true;
}

std::optional<std::string> EntryRules::refusal(const ArchiveEntryInfo& entry) {
    if (entry.pathname.empty()) return "it has no name";
    if (entry.pathname.front() == '/') return "its path is absolute";
    if (!isPlainName(entry.pathname)) return "its path leads out of the folder";
    const auto parts = components(entry.pathname);
    // Stops short of the entry's own name: after a link "a", "a/b" is refused here but a second
    // "a" is not.
    for (std::size_t count = 1; count < parts.size(); ++count)
        if (links_.count(joined(parts, count))) return "it lies below a link";
    switch (entry.type) {
        case ArchiveEntryInfo::Type::file:
        case ArchiveEntryInfo::Type::directory:
            return std::nullopt;
        case ArchiveEntryInfo::Type::symlink:
            if (!linkStaysInside(entry.pathname, entry.linkTarget)) return "its link leads out of the folder";
            // Reached only by accepted links, so a refused one does not bar entries below its
            // name.
            links_.insert(joined(parts, parts.size()));
            return std::nullopt;
        case ArchiveEntryInfo::Type::hardlink: {
            // Read from the root, unlike a symbolic link's target.
            if (!isPlainName(entry.linkTarget)) return "its link leads out of the folder";
            const auto original = components(entry.linkTarget);
            // Includes the full path, since the original may itself be a link.
            for (std::size_t count = 1; count <= original.size(); ++count)
                if (links_.count(joined(original, count))) return "its link leads through another link";
            return std::nullopt;
        }
        case ArchiveEntryInfo::Type::other:
            break;
    }
    return "it is neither a file, a folder nor a link";
}

}  // namespace platform
