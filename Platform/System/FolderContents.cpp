#include "Platform/System/FolderContents.h"

#include "Platform/Foundation/DirectoryEnumerator.h"

#include <cstdint>
#include <filesystem>

namespace platform::FolderContents {

std::optional<std::string> key(const std::string& root) {
    bool unreadable = false;
    DirectoryEnumerator walk(root, {}, [&unreadable](const std::string&, std::error_code) {
        unreadable = true;
        return false;
    });
    std::string text;
    bool holdsFile = false;
    while (auto entry = walk.nextObject()) {
        const std::string relative = entry->path.substr(root.size() + 1);
        const auto& values = entry->values;
        if (values.isSymbolicLink) {
            std::error_code error;
            const auto target = std::filesystem::read_symlink(entry->path, error);
            if (error) return std::nullopt;
            text += "l " + relative + '\0' + target.native();
        } else if (values.isDirectory) {
            text += "d " + relative;
        } else if (values.isRegularFile) {
            const auto digest = Digest::ofWalkedFile(keyDigest, entry->path, ItemIdentity::of(values), UINT64_MAX);
            if (!digest) return std::nullopt;
            text += "f " + relative + '\0' + *digest;
            holdsFile = true;
        } else {
            return std::nullopt;
        }
        text += '\n';
    }
    if (unreadable || !holdsFile) return std::nullopt;
    return Digest::ofBytes(keyDigest, text);
}

ScannedRemoval::FolderJudge sameKey(std::string recorded) {
    if (recorded.empty()) return {};
    return [recorded = std::move(recorded)](int folder) {
        const auto now = key("/proc/self/fd/" + std::to_string(folder) + "/.");
        return now && *now == recorded;
    };
}

}  // namespace platform::FolderContents
