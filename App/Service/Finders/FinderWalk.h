#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "App/Model/DetailInfo.h"
#include "App/Service/Scan/FolderServices.h"
#include "App/Service/Scan/URLResourceValues.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

// The callbacks every finder's scan takes.
struct FinderCallbacks {
    using Progress = std::function<void(const std::string& path, int64_t size)>;
    using ShowPercent = std::function<void(float percent)>;
    using SingleDone = std::function<void(int64_t category, int64_t size)>;
};

// What the finders' walks share: the listing of a scan folder, one walk per top-level item with its
// share of the progress, and the rule that a file reached twice is one file.
class FinderWalk {
public:
    // The visible items directly inside `folder`, in enumeration order; none when it cannot be listed.
    static std::vector<platform::URL> topLevelItems(const std::string& folder);

    // Walks each item with the common walker, one after another on the calling thread. The walker
    // posts `progress`; each finished item posts 1/N to `showPercent` and then calls `itemDone` here
    // with that item's result. Returns every node, in walk order.
    static std::vector<DetailInfoPtr> walk(const std::vector<platform::URL>& items, ResourceKeys keys,
                                           platform::DirectoryEnumerationOptions options, int64_t scanID,
                                           const FinderCallbacks::Progress& progress,
                                           const FinderCallbacks::ShowPercent& showPercent,
                                           const FolderServices::Filter& filter,
                                           const std::function<void(const RootResult& item)>& itemDone);

    // Hard links, bind mounts and roots reached through a link make one file appear under several
    // paths: a scan takes the first and passes over the others.
    class SeenFiles {
    public:
        // True the first time this file (by device and inode) is offered.
        bool firstVisit(const URLResourceValues& values);

    private:
        std::set<std::pair<std::uint64_t, std::uint64_t>> seen_;
    };

    // Runs `work(i)` for every i below `count` on all cores and returns when every call has ended.
    static void parallelFor(std::size_t count, const std::function<void(std::size_t index)>& work);
};

}  // namespace sweepora
