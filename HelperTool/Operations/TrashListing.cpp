#include "HelperTool/Operations/TrashListing.h"

#include "HelperTool/Operations/RequestKey.h"

#include "Platform/Foundation/Path.h"
#include "Platform/System/FileSecurity.h"
#include "Platform/System/SafePath.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace sweepora {
namespace {

constexpr int maxDepth = 256;

bool isTrashOf(const std::string& folder, std::uint32_t uid) {
    const std::string name = platform::path::lastComponent(folder);
    const std::string owner = std::to_string(uid);
    if (name == ".Trash-" + owner) return true;
    return name == owner &&
           platform::path::lastComponent(platform::path::deletingLastComponent(folder)) == ".Trash";
}

// Names every item of the open `folder` (at `path`) and enters only the folders `uid` owns, never
// a link: what lies in a folder of someone else's, moved there or made by root, stays unnamed.
void listOwned(int folder, const std::string& path, std::uint32_t uid, const std::vector<std::int64_t>& value,
               Folders& answer, int depth) {
    std::optional<std::vector<std::string>> names = platform::SafePath::entryNames(folder);
    if (!names) return;
    for (const std::string& name : *names) {
        const std::string itemPath = path + "/" + name;
        answer[itemPath] = value;
        struct stat seen {};
        if (depth >= maxDepth || ::fstatat(folder, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(seen.st_mode) || seen.st_uid != uid)
            continue;
        platform::FileDescriptor inner(
            ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
        // The owner is read again from the folder opened, which may have been swapped meanwhile.
        if (inner.isOpen() && platform::FileSecurity::ownerOf(inner.get()) == uid)
            listOwned(inner.get(), itemPath, uid, value, answer, depth + 1);
    }
}

}  // namespace

Folders TrashListing::list(const Folders& folder, std::uint32_t uid) {
    Folders answer;
    for (const auto& [root, marks] : folder) {
        if (!isPlainPath(root) || !isTrashOf(root, uid)) continue;
        platform::FileDescriptor opened = platform::SafePath::openFolder(root);
        if (!opened.isOpen() || platform::FileSecurity::ownerOf(opened.get()) != uid) continue;
        std::vector<std::int64_t> value;
        if (!marks.empty()) value.push_back(marks.front());
        listOwned(opened.get(), root, uid, value, answer, 0);
    }
    return answer;
}

void TrashListing::getUSBTrashInfo(const Folders& folder, std::uint32_t uid,
                                   const std::shared_ptr<ProgressSink>& progress, std::int64_t moduleIndex) {
    Folders answer = list(folder, uid);
    if (progress) progress->finished(true, answer, moduleIndex);
}

}  // namespace sweepora
