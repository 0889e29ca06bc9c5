#include "HelperTool/Operations/TrashListing.h"

#include "Platform/Foundation/DirectoryEnumerator.h"

namespace sweepora {

Folders TrashListing::list(const Folders& folder) {
    Folders answer;
    for (const auto& [root, marks] : folder) {
        std::vector<std::int64_t> value;
        if (!marks.empty()) value.push_back(marks.front());
        platform::DirectoryEnumerator items(root);
        while (std::optional<platform::DirectoryEnumerator::Entry> item = items.nextObject())
            answer[item->path] = value;
    }
    return answer;
}

void TrashListing::getUSBTrashInfo(const Folders& folder, const std::shared_ptr<ProgressSink>& progress,
                                   std::int64_t moduleIndex) {
    Folders answer = list(folder);
    if (progress) progress->finished(true, answer, moduleIndex);
}

}  // namespace sweepora
