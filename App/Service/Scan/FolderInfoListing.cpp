#include "App/Service/Scan/FolderInfo.h"

#include "App/Service/Scan/MainQueuePost.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {
namespace {

// Items deeper than this only add to the pending byte count, which travels with the next report.
constexpr int deepestReportedLevel = 4;

// One percentage step per visible top-level entry, and a final one.
int stepCount(const std::string& root) {
    std::error_code error;
    auto names = platform::FileManager::contentsOfDirectory(root, &error);
    if (error) return 2;
    int steps = 1;
    for (const std::string& name : names)
        if (name.empty() || name[0] != '.') ++steps;
    return steps;
}

}  // namespace

ChildrenInfo FolderInfo::filesFromDirWithFilter(const FolderUrl& folderURL, Progress progress,
                                                ShowPercent showPercent, const ListingFilter& filter) {
    ChildrenInfo result;
    auto root = platform::URL::fromString(folderURL.url);
    if (!root) {
        postToMain(showPercent, 0.5f);
        return result;
    }
    const float share = 1.0f / static_cast<float>(stepCount(root->path()));
    int64_t pending = 0;
    platform::DirectoryEnumerator enumerator(
        root->path(), {.skipsHiddenFiles = true, .skipsPackageDescendants = true},
        [](const std::string& path, std::error_code) {
            SWEEPORA_SYSLOG(
                error, "Error reading file attributes from " + platform::URL::fileURLWithPath(path).absoluteString());
            return true;
        });
    while (auto entry = enumerator.nextObject()) {
        if (enumerator.level() == 1) postToMain(showPercent, share);
        URLResourceValues values(entry->path, entry->values, keysToRead);
        FilterType answer = filter ? filter(values) : FilterType::NoSkip;
        if (answer == FilterType::SkipChildren || answer == FilterType::SkipSelfAndChildren) enumerator.skipDescendants();
        if (answer == FilterType::SkipSelf || answer == FilterType::SkipSelfAndChildren) continue;

        const platform::ResourceValues& item = entry->values;
        int64_t size = item.fileSize.value_or(0);
        result.totalSize += size;
        pending += size;
        if (enumerator.level() <= deepestReportedLevel) {
            postToMain(progress, entry->path, pending);
            pending = 0;
        }
        FolderInfoFields fields = FolderInfoFields::of(item, entry->path, platform::URL::fileURLWithPath(entry->path),
                                                       size, folderURL.checked);
        fields.findex = static_cast<int64_t>(result.children.size());
        fields.color = TextColor{0, 0, 0, 255};
        result.children.push_back(make(std::move(fields)));
    }
    if (pending > 0) postToMain(progress, std::string(), pending);
    postToMain(showPercent, share);
    return result;
}

}  // namespace sweepora
