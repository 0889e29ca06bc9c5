#include "App/Service/Finders/FinderWalk.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <filesystem>
#include <limits>
#include <memory>
#include <thread>

#include "App/Service/Scan/FolderJobs.h"
#include "App/Service/Scan/FolderSizes.h"
#include "App/Service/Scan/MainQueuePost.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/Dispatch/DispatchGroup.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

namespace {

constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

// One folder of a tree walk: its items that were taken or entered, in the walker's order.
struct WalkStep {
    std::string path;
    platform::ResourceValues values;
    FinderWalk::Verdict verdict;
    std::size_t child = none;  // the job of an entered folder
    DetailInfoPtr node;        // of a taken file with a size
};

struct WalkFolder {
    std::string path;
    int level = 1;  // of the folder's own items
    FolderAncestors ancestors;
    std::vector<WalkStep> steps;
};

}  // namespace

std::vector<platform::URL> FinderWalk::topLevelItems(const std::string& folder, const FinderCallbacks::Progress& progress) {
    // A chosen folder (or Documents, Pictures) that is a link is followed here, once; nothing below
    // it ever is.
    std::string root = folder;
    std::error_code error;
    if (std::filesystem::is_symlink(folder, error)) {
        const auto target = std::filesystem::canonical(folder, error);
        if (!error) root = target.native();
    }
    bool unreadable = !platform::FileManager::isDirectory(root);
    std::vector<platform::URL> items;
    if (!unreadable) {
        platform::DirectoryEnumerator listing(root,
                                              {.skipsHiddenFiles = true,
                                               .skipsPackageDescendants = true,
                                               .skipsSubdirectoryDescendants = true},
                                              [&unreadable](const std::string&, std::error_code) {
                                                  unreadable = true;
                                                  return false;
                                              });
        while (auto entry = listing.nextObject()) items.push_back(platform::URL::fileURLWithPath(entry->path));
    }
    if (unreadable) {
        // Said, so that an empty result is never mistaken for a folder without copies or large files.
        platform::SystemLog::write(platform::SystemLog::Level::error, "Cannot scan the folder " + folder);
        if (progress) progress(SwitchLanguageService::getLocalString("The folder cannot be read:") + " " + folder, 0);
    }
    return items;
}

std::vector<DetailInfoPtr> FinderWalk::walk(const std::vector<platform::URL>& items, ResourceKeys keys,
                                            platform::DirectoryEnumerationOptions options, int64_t scanID,
                                            const FinderCallbacks::Progress& progress,
                                            const FinderCallbacks::ShowPercent& showPercent,
                                            const FolderServices::Filter& filter,
                                            const std::function<void(const RootResult& item)>& itemDone) {
    std::vector<DetailInfoPtr> nodes;
    const auto count = static_cast<float>(items.size());
    FolderServices::ShowPercent share;
    if (showPercent) share = [showPercent, count](float percent) { showPercent(percent / count); };
    for (const platform::URL& item : items) {
        FolderServices::urlsInfoList({item}, 0, keys, options, scanID, progress, share, filter,
                                     [&](const std::vector<RootResult>& results) {
                                         for (const RootResult& result : results) {
                                             nodes.insert(nodes.end(), result.details.begin(), result.details.end());
                                             if (itemDone) itemDone(result);
                                         }
                                     });
    }
    return nodes;
}

std::vector<DetailInfoPtr> FinderWalk::treeWalk(const std::vector<platform::URL>& items, ResourceKeys keys,
                                                platform::DirectoryEnumerationOptions options, int64_t scanID,
                                                const FinderCallbacks::Progress& progress,
                                                const FinderCallbacks::ShowPercent& showPercent, const Judge& judge,
                                                const Admit& admit, const std::function<void()>& itemDone) {
    platform::DirectoryEnumerationOptions oneFolder = options;
    oneFolder.skipsSubdirectoryDescendants = true;
    const auto listFolder = [&](WalkFolder& folder, std::size_t, FolderJobs<WalkFolder>& jobs) {
        const FolderServices::Filter record = [&](const URLResourceValues& values, platform::DirectoryEnumerator* in) {
            const auto& all = values.all();
            Verdict verdict = judge(values, in ? folder.level : 0);
            if (verdict == Verdict::take && all.isDirectory) verdict = Verdict::skip;
            if (verdict == Verdict::skip) return false;
            WalkStep step{values.itemPath(), all, verdict, none, nullptr};
            const bool walkable = in && all.isDirectory && !(all.isPackage && options.skipsPackageDescendants);
            const bool entered = verdict == Verdict::enter || verdict == Verdict::offer;
            if (entered && walkable && !folder.ancestors.isLoop(all))
                step.child = jobs.spawn({step.path, folder.level + 1, folder.ancestors.below(all), {}});
            folder.steps.push_back(std::move(step));
            return verdict == Verdict::take;
        };
        FolderServices::urlInfo(platform::URL::fileURLWithPath(folder.path), 0, keys, oneFolder, scanID, {}, record,
                                progress, [&folder](FolderPtr, std::vector<DetailInfoPtr> nodes) {
                                    // The walker makes a node of every taken file with a size, in order.
                                    auto next = nodes.begin();
                                    for (WalkStep& step : folder.steps)
                                        if (step.verdict == Verdict::take && step.values.fileSize.value_or(0) > 0 &&
                                            next != nodes.end())
                                            step.node = std::move(*next++);
                                });
    };

    std::vector<DetailInfoPtr> nodes;
    for (const platform::URL& item : items) {
        FolderJobs<WalkFolder> jobs(listFolder);
        const std::string path = FolderServices::handleURLToString(item);
        const auto values = path.empty() ? std::nullopt : platform::FileManager::resourceValues(path);
        jobs.spawn({path, 1, values ? FolderAncestors(*values) : FolderAncestors(), {}});
        auto& folders = jobs.finished();
        std::vector<std::pair<std::size_t, std::size_t>> open{{0, 0}};  // folder, next step
        while (!open.empty()) {
            auto& [index, next] = open.back();
            WalkFolder& folder = folders[index];
            if (next == folder.steps.size()) {
                open.pop_back();
                continue;
            }
            WalkStep& step = folder.steps[next++];
            if (!admit(URLResourceValues(step.path, step.values, keys), step.verdict, step.node.get())) continue;
            if (step.node) nodes.push_back(std::move(step.node));
            if (step.child != none) open.emplace_back(step.child, 0);
        }
        postToMain(showPercent, 1.0f / static_cast<float>(items.size()));
        if (itemDone) itemDone();
    }
    return nodes;
}

std::unordered_map<std::string, int64_t> FinderWalk::folderSizes(const std::vector<platform::URL>& items) {
    std::vector<std::string> paths;
    for (const platform::URL& item : items) paths.push_back(FolderServices::handleURLToString(item));
    return FolderSizes::ofFoldersInside(paths);
}

bool FinderWalk::SeenFiles::firstVisit(const URLResourceValues& values) {
    const auto& all = values.all();
    return seen_.emplace(all.device, all.inode).second;
}

void FinderWalk::parallelFor(std::size_t count, const std::function<void(std::size_t index)>& work) {
    if (count == 0) return;
    const std::size_t workers = std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    platform::DispatchGroup group;
    const auto queue = platform::DispatchQueue::global(platform::QoS::userInitiated);
    for (std::size_t w = 0; w < workers; ++w) {
        group.async(queue, [next, count, &work] {
            for (std::size_t i = next->fetch_add(1); i < count; i = next->fetch_add(1)) work(i);
        });
    }
    group.wait();
}

}  // namespace sweepora
