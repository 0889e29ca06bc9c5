#include "App/Service/Finders/FinderWalk.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "App/Service/Scan/MainQueuePost.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/Dispatch/DispatchGroup.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

namespace {

constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
using Identity = std::pair<std::uint64_t, std::uint64_t>;  // device, inode

// Jobs that run on all cores and may add further jobs; each stays at its place (and index) for good.
template <typename Job>
class Jobs {
public:
    using Run = std::function<void(Job& job, std::size_t index, Jobs& jobs)>;
    explicit Jobs(Run run) : run_(std::move(run)) {}

    std::size_t spawn(Job job) {
        Job* added = nullptr;
        std::size_t index = 0;
        {
            std::lock_guard guard(lock_);
            index = jobs_.size();
            added = &jobs_.emplace_back(std::move(job));
        }
        group_.async(queue_, [this, added, index] { run_(*added, index, *this); });
        return index;
    }

    // Waits for every job, those added meanwhile included; then the jobs can be read.
    std::deque<Job>& finished() {
        group_.wait();
        return jobs_;
    }

private:
    Run run_;
    std::mutex lock_;
    std::deque<Job> jobs_;
    platform::DispatchGroup group_;
    platform::DispatchQueue queue_ = platform::DispatchQueue::global(platform::QoS::userInitiated);
};

// A folder below which the walk would go round: it is its own ancestor (a bind mount of a parent).
bool isLoop(const std::vector<Identity>& ancestors, const platform::ResourceValues& values) {
    return std::find(ancestors.begin(), ancestors.end(), Identity{values.device, values.inode}) != ancestors.end();
}

std::vector<Identity> withSelf(std::vector<Identity> ancestors, const platform::ResourceValues& values) {
    ancestors.emplace_back(values.device, values.inode);
    return ancestors;
}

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
    std::vector<Identity> ancestors;
    std::vector<WalkStep> steps;
};

struct SizeFolder {
    std::string path;
    std::size_t parent = none;
    std::vector<Identity> ancestors;
    int64_t size = 0;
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
    const auto listFolder = [&](WalkFolder& folder, std::size_t, Jobs<WalkFolder>& jobs) {
        const FolderServices::Filter record = [&](const URLResourceValues& values, platform::DirectoryEnumerator* in) {
            const auto& all = values.all();
            Verdict verdict = judge(values, in ? folder.level : 0);
            if (verdict == Verdict::take && all.isDirectory) verdict = Verdict::skip;
            if (verdict == Verdict::skip) return false;
            WalkStep step{values.itemPath(), all, verdict, none, nullptr};
            const bool walkable = in && all.isDirectory && !(all.isPackage && options.skipsPackageDescendants);
            const bool entered = verdict == Verdict::enter || verdict == Verdict::offer;
            if (entered && walkable && !isLoop(folder.ancestors, all))
                step.child = jobs.spawn({step.path, folder.level + 1, withSelf(folder.ancestors, all), {}});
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
        Jobs<WalkFolder> jobs(listFolder);
        const std::string path = FolderServices::handleURLToString(item);
        const auto values = path.empty() ? std::nullopt : platform::FileManager::resourceValues(path);
        jobs.spawn({path, 1, values && values->isDirectory ? withSelf({}, *values) : std::vector<Identity>{}, {}});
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
    Jobs<SizeFolder> jobs([](SizeFolder& folder, std::size_t index, Jobs<SizeFolder>& all) {
        platform::DirectoryEnumerator listing(folder.path, {.skipsSubdirectoryDescendants = true});
        while (auto entry = listing.nextObject()) {
            if (!entry->values.isDirectory)
                folder.size += entry->values.fileSize.value_or(0);
            else if (!isLoop(folder.ancestors, entry->values))  // a loop is never entered: nothing below
                all.spawn({std::move(entry->path), index, withSelf(folder.ancestors, entry->values), 0});
        }
    });
    for (const platform::URL& item : items) {
        const std::string path = FolderServices::handleURLToString(item);
        const auto values = path.empty() ? std::nullopt : platform::FileManager::resourceValues(path);
        if (values && values->isDirectory) jobs.spawn({path, none, withSelf({}, *values), 0});
    }
    auto& folders = jobs.finished();
    std::unordered_map<std::string, int64_t> sizes;
    // Every folder's job comes after its parent's: adding from the back sums each subtree once.
    for (std::size_t i = folders.size(); i-- > 0;) {
        SizeFolder& folder = folders[i];
        if (folder.parent == none) continue;
        folders[folder.parent].size += folder.size;
        sizes[std::move(folder.path)] = folder.size;
    }
    return sizes;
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
