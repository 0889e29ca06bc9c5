#include "Platform/System/FolderContents.h"

#include "Platform/Foundation/DirectoryEnumerator.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace platform::FolderContents {

namespace {

// The folder holding an item, relative to the root: its own name is left out.
std::string holderOf(const std::string& relative) {
    const auto slash = relative.rfind('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

}  // namespace

std::string folderLine(const std::string& relative) { return "d " + relative; }

std::string fileLine(const std::string& relative, const std::string& value) {
    return "f " + holderOf(relative) + '\0' + value;
}

std::string linkLine(const std::string& relative, const std::string& value) {
    return "l " + holderOf(relative) + '\0' + value;
}

std::string joined(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    std::string text;
    // No name holds a NUL, so no line's end can be read as another's.
    for (const auto& line : lines) text += line + '\0';
    return text;
}

std::optional<std::string> key(const std::string& root) {
    bool unreadable = false;
    DirectoryEnumerator walk(root, {}, [&unreadable](const std::string&, std::error_code) {
        unreadable = true;
        return false;
    });
    std::vector<std::string> lines;
    bool holdsFile = false;
    while (auto entry = walk.nextObject()) {
        const std::string relative = entry->path.substr(root.size() + 1);
        const auto& values = entry->values;
        if (values.isSymbolicLink) {
            std::error_code error;
            const auto target = std::filesystem::read_symlink(entry->path, error);
            if (error) return std::nullopt;
            lines.push_back(linkLine(relative, target.native()));
        } else if (values.isDirectory) {
            lines.push_back(folderLine(relative));
        } else if (values.isRegularFile) {
            const auto digest = Digest::ofWalkedFile(keyDigest, entry->path, ItemIdentity::of(values), UINT64_MAX);
            if (!digest) return std::nullopt;
            lines.push_back(fileLine(relative, *digest));
            holdsFile = true;
        } else {
            return std::nullopt;
        }
    }
    if (unreadable || !holdsFile) return std::nullopt;
    return Digest::ofBytes(keyDigest, joined(std::move(lines)));
}

ScannedRemoval::FolderJudge sameKey(std::string recorded) {
    if (recorded.empty()) return {};
    return [recorded = std::move(recorded)](int folder) {
        const auto now = key("/proc/self/fd/" + std::to_string(folder) + "/.");
        return now && *now == recorded;
    };
}

}  // namespace platform::FolderContents
