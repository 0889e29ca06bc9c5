#include "HelperTool/Operations/TrashListing.h"

#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/FileSecurity.h"
#include "Platform/System/SafePath.h"

namespace sweepora {
namespace {

bool isTrashOf(const std::string& folder, std::uint32_t uid) {
    const std::string name = platform::path::lastComponent(folder);
    const std::string owner = std::to_string(uid);
    if (name == ".Trash-" + owner) return true;
    return name == owner &&
           platform::path::lastComponent(platform::path::deletingLastComponent(folder)) == ".Trash";
}

}  // namespace

Folders TrashListing::list(const Folders& folder, std::uint32_t uid) {
    Folders answer;
    for (const auto& [root, marks] : folder) {
        if (!root.starts_with('/') || !isTrashOf(root, uid)) continue;
        platform::FileDescriptor opened = platform::SafePath::openFolder(root);
        if (!opened.isOpen() || platform::FileSecurity::ownerOf(opened.get()) != uid) continue;
        std::vector<std::int64_t> value;
        if (!marks.empty()) value.push_back(marks.front());
        // Walked through the folder that was checked, whatever its path names by now ("." so that
        // the descriptor's link is crossed on the way, not opened as the last component).
        const std::string through = "/proc/self/fd/" + std::to_string(opened.get()) + "/.";
        platform::DirectoryEnumerator items(through);
        while (std::optional<platform::DirectoryEnumerator::Entry> item = items.nextObject())
            answer[root + item->path.substr(through.size())] = value;
    }
    return answer;
}

void TrashListing::getUSBTrashInfo(const Folders& folder, std::uint32_t uid,
                                   const std::shared_ptr<ProgressSink>& progress, std::int64_t moduleIndex) {
    Folders answer = list(folder, uid);
    if (progress) progress->finished(true, answer, moduleIndex);
}

}  // namespace sweepora
