#include "App/Service/Finders/FinderWalk.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "Platform/Dispatch/DispatchGroup.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

std::vector<platform::URL> FinderWalk::topLevelItems(const std::string& folder) {
    std::vector<platform::URL> items;
    platform::DirectoryEnumerator listing(folder, {.skipsHiddenFiles = true,
                                                   .skipsPackageDescendants = true,
                                                   .skipsSubdirectoryDescendants = true});
    while (auto entry = listing.nextObject()) items.push_back(platform::URL::fileURLWithPath(entry->path));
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
